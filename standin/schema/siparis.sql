-- Order headers and lines, as the server's order procedure writes them.
-- onaylanmis: 'H' waiting for the ERP, 'E' transferred, 'X' automatic transfer failed (reason in
-- HATAACK), 'S' deleted by support. kilitli and muhasebe_onay: 'E' / 'H'.

CREATE TABLE IF NOT EXISTS tb_siparis (
  siparis_no INTEGER PRIMARY KEY,
  cari_kodu TEXT NOT NULL,
  tarih TEXT DEFAULT (datetime('now', 'localtime')),
  onaylanmis TEXT NOT NULL DEFAULT 'H',
  kilitli TEXT NOT NULL DEFAULT 'H',
  kilit_sifre TEXT,
  kilit_aciklama TEXT,
  kilit_kullanici TEXT,
  muhasebe_onay TEXT NOT NULL DEFAULT 'H',
  HATAACK TEXT,
  aciklama TEXT,
  siparis_not TEXT,
  plasiyer_kodu TEXT,
  kayit_carikodu TEXT,
  terminal_no INTEGER,
  toplam REAL DEFAULT 0,
  brut_toplam REAL DEFAULT 0,
  iskonto REAL DEFAULT 0,
  kdv REAL DEFAULT 0,
  genel_toplam REAL DEFAULT 0,
  erp_belge_no TEXT,
  onaylayan TEXT,
  onay_tarih TEXT,
  aktaran TEXT,
  siparis_yanit TEXT,
  entegre TEXT,
  entegre_no TEXT,
  sevk_tipi TEXT,
  sevk_firma TEXT,
  nakliye INTEGER DEFAULT 0,
  sube_kodu TEXT,
  depo_kodu TEXT,
  gonderen_id TEXT
);

CREATE INDEX IF NOT EXISTS ix_siparis_cari ON tb_siparis (cari_kodu, onaylanmis);
CREATE INDEX IF NOT EXISTS ix_siparis_durum ON tb_siparis (onaylanmis);

CREATE TABLE IF NOT EXISTS tb_siparisdetay (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  siparis_no INTEGER NOT NULL,
  sira INTEGER NOT NULL DEFAULT 0,
  cari_kodu TEXT,
  stok_kodu TEXT NOT NULL,
  miktar REAL NOT NULL DEFAULT 0,
  fiyat REAL DEFAULT 0,
  iskonto1 REAL DEFAULT 0,
  iskonto2 REAL DEFAULT 0,
  iskonto3 REAL DEFAULT 0,
  netfiyat REAL DEFAULT 0,
  aciklama TEXT,
  cep_isk REAL DEFAULT 0,
  ozel_fiyat REAL DEFAULT 0,
  kdv_orani REAL DEFAULT 0,
  -- The line's discount rates as support may change them before the transfer.
  ISK1 REAL DEFAULT 0,
  ISK2 REAL DEFAULT 0,
  ISK3 REAL DEFAULT 0,
  ISK4 REAL DEFAULT 0,
  ISK5 REAL DEFAULT 0,
  ISK6 REAL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS ix_siparisdetay_siparis ON tb_siparisdetay (siparis_no, sira);
-- The orders a product appears in (the search's purchase marks read them per product found).
CREATE INDEX IF NOT EXISTS ix_siparisdetay_stok ON tb_siparisdetay (stok_kodu, siparis_no);

-- Payment requests: an order waiting for its payment on the distributor's web page.
CREATE TABLE IF NOT EXISTS tb_odemeistek (
  odeme_no INTEGER PRIMARY KEY AUTOINCREMENT,
  cari_kodu TEXT NOT NULL,
  plasiyermi TEXT,
  plasiyer_kodu TEXT,
  terminal_no INTEGER,
  tumu INTEGER DEFAULT 1,
  siparis_not TEXT,
  sevk_tipi TEXT,
  sevk_firma TEXT,
  gonderen_id TEXT,
  nakliye INTEGER DEFAULT 0,
  sube_kodu TEXT,
  depo_kodu TEXT,
  tutar REAL NOT NULL DEFAULT 0,
  durum TEXT NOT NULL DEFAULT 'B',
  kayit_zamani TEXT DEFAULT (datetime('now', 'localtime'))
);

-- What is to be done with an open ERP order balance: 'IPTAL' cancel it, 'SEVK' ship it.
-- durum: 'A' open, 'K' closed.
CREATE TABLE IF NOT EXISTS tb_siparisbakiyeislem (
  inc_key_no INTEGER PRIMARY KEY AUTOINCREMENT,
  cari_kod TEXT NOT NULL,
  islem_tarih TEXT NOT NULL,
  stok_kodu TEXT NOT NULL,
  siparis_no TEXT NOT NULL,
  kalan_miktar REAL NOT NULL,
  islem TEXT NOT NULL,
  durum TEXT NOT NULL DEFAULT 'A',
  ACIKLAMA TEXT,
  KAYITID TEXT,
  TERMINALNO INTEGER,
  kapatan_kullanici TEXT,
  kapatma_tarihi TEXT
);
CREATE INDEX IF NOT EXISTS ix_siparisbakiyeislem_satir ON tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, islem, durum);
