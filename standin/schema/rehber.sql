-- The sources of the lookup windows: customers with their open balance, products, brands,
-- complementary-product groups, orders and open baskets.
-- Views may name tables that a later script creates (SQLite resolves them when they are read).

-- Customers with the sum of their open items; a customer without open items has balance 0.
CREATE VIEW IF NOT EXISTS VW_CARIBAKIYE AS
  SELECT c.cari_kod AS cari_kod, c.cari_isim AS cari_isim, c.adres1 AS adres1, c.il AS il, c.ilce AS ilce,
         c.tel1 AS tel1, c.email AS email, c.vergi_no AS vergi_no, c.cari_durumu AS cari_durumu,
         c.AYNICARI AS AYNICARI, c.aktif AS aktif, c.risk_limiti AS risk_limiti,
         IFNULL(b.bakiye, 0) AS BAKIYE,
         ROUND(IFNULL(b.bakiye, 0), 2) AS BAKIYE_R,
         c.plasiyer_kodu AS PLASIYER_KODU,
         c.KOSUL_KODU AS Kosul_Kodu,
         IFNULL(c.AYNICARI, '') AS GRUBU
  FROM tb_carisabit c
  LEFT JOIN (SELECT cari_kod, SUM(kalan) AS bakiye FROM tb_cari_acikkalem GROUP BY cari_kod) b
    ON b.cari_kod = c.cari_kod;

-- The product list as the lookups read it: kod_1 is the brand code, kod_2 the manufacturer's code.
-- The equivalence group comes from MUADILID itself, so a regrouping shows at once; stok_durum is
-- the main depot's stock state (the tracking list's arrivals read it).
CREATE VIEW IF NOT EXISTS vw_liste AS
  SELECT s.stok_kodu AS stok_kodu, s.stok_adi AS stok_adi, s.grup_kodu AS grup_kodu,
         s.marka_kodu AS kod_1, s.uretici_kodu AS kod_2, CAST(s.MUADILID AS TEXT) AS MUADIL_GRUP,
         m.marka_adi AS MARKA, s.uretici_kodu AS URETICI_KODU, s.durum_kodu AS stok_durum
  FROM tb_stoksabit s
  LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu;

CREATE VIEW IF NOT EXISTS VW_MARKA AS
  SELECT marka_kodu AS MARKA_KODU, marka_adi AS MARKA FROM tb_marka;

-- Complementary-product groups (products sold together).
CREATE TABLE IF NOT EXISTS TB_TAMAMLAYICI_URUN (
  TAMAMLAYICI_ID INTEGER PRIMARY KEY,
  ACIKLAMA TEXT NOT NULL
);
INSERT OR IGNORE INTO TB_TAMAMLAYICI_URUN VALUES (1, 'FREN BAKIM SETİ');
INSERT OR IGNORE INTO TB_TAMAMLAYICI_URUN VALUES (2, 'TRİGER DEĞİŞİM SETİ');
INSERT OR IGNORE INTO TB_TAMAMLAYICI_URUN VALUES (3, 'PERİYODİK BAKIM FİLTRELERİ');
INSERT OR IGNORE INTO TB_TAMAMLAYICI_URUN VALUES (4, 'ŞANZIMAN VE DEBRİYAJ');

-- Orders still waiting for the ERP (not transferred, not deleted).
CREATE VIEW IF NOT EXISTS VW_SIPARIS_TESLIM AS
  SELECT s.siparis_no AS sipno, s.cari_kodu AS cari_kod, c.cari_isim AS cari_isim, s.tarih AS Tarih,
         s.plasiyer_kodu AS PLASIYER_KODU
  FROM tb_siparis s
  LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
  WHERE s.onaylanmis IN ('H', 'X');

-- Orders that reached the ERP, under the number the transfer recorded for the ERP document (older
-- rows carry it under erp_belge_no) and the account the ERP order was written to.
CREATE VIEW IF NOT EXISTS VW_MUSTERI_SIPARIS AS
  SELECT COALESCE(NULLIF(s.entegre_no, ''), s.erp_belge_no) AS FATIRS_NO,
         IFNULL(NULLIF(s.kayit_carikodu, ''), s.cari_kodu) AS CARI_KOD,
         c.cari_isim AS CARI_ISIM, s.tarih AS TARIH, s.siparis_no AS SIPARIS_NO, c.plasiyer_kodu AS PLASIYER_KODU
  FROM tb_siparis s
  LEFT JOIN tb_carisabit c ON c.cari_kod = IFNULL(NULLIF(s.kayit_carikodu, ''), s.cari_kodu)
  WHERE s.onaylanmis = 'E' AND COALESCE(NULLIF(s.entegre_no, ''), s.erp_belge_no, '') <> '';

-- The basket: one row per product line of a customer, until it becomes an order.
CREATE TABLE IF NOT EXISTS tb_sepet (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  id INTEGER GENERATED ALWAYS AS (inckeyno) VIRTUAL,
  cari_kodu TEXT NOT NULL,
  stok_kodu TEXT NOT NULL,
  miktar REAL NOT NULL DEFAULT 0,
  fiyat REAL DEFAULT 0,
  iskonto1 REAL DEFAULT 0,
  iskonto2 REAL DEFAULT 0,
  iskonto3 REAL DEFAULT 0,
  netfiyat REAL DEFAULT 0,
  onay TEXT DEFAULT 'E',
  terminal_no INTEGER,
  kullanici_kodu TEXT,
  aciklama TEXT,
  kayit_tarihi TEXT DEFAULT (datetime('now', 'localtime')),
  plasiyermi TEXT NOT NULL DEFAULT 'H',
  plasiyer_kodu TEXT NOT NULL DEFAULT '',
  cep_isk REAL NOT NULL DEFAULT 0,
  kayit_id TEXT,
  sp_not TEXT,
  OZELFIYAT REAL NOT NULL DEFAULT 0,
  sp_onay INTEGER NOT NULL DEFAULT 0,
  kayit_zamani TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS ix_sepet_cari ON tb_sepet (cari_kodu);
-- Who has a product in the basket.
CREATE INDEX IF NOT EXISTS ix_sepet_stok ON tb_sepet (stok_kodu, cari_kodu);
-- One row per customer and product, whichever workstation writes it. The add-to-basket dialog
-- reads the row and writes later; two workstations adding the same product at the same moment
-- both find none and both insert. The server keeps the one row: the later insert updates the row
-- the earlier one wrote (the later writer wins, as it would had it found the row), under the
-- write lock its insert holds. SQL Server does the same with a unique index on (cari_kodu,
-- stok_kodu) and an INSTEAD OF INSERT trigger that updates the row read WITH (UPDLOCK, HOLDLOCK)
-- and inserts only when there is none.
CREATE UNIQUE INDEX IF NOT EXISTS ux_sepet_cari_stok ON tb_sepet (cari_kodu, stok_kodu);
CREATE TRIGGER IF NOT EXISTS tr_sepet_tek_satir BEFORE INSERT ON tb_sepet
WHEN EXISTS (SELECT 1 FROM tb_sepet WHERE cari_kodu = NEW.cari_kodu AND stok_kodu = NEW.stok_kodu) BEGIN
  UPDATE tb_sepet SET miktar = NEW.miktar, plasiyermi = NEW.plasiyermi, plasiyer_kodu = NEW.plasiyer_kodu,
    terminal_no = NEW.terminal_no, cep_isk = NEW.cep_isk, kayit_id = NEW.kayit_id, sp_not = NEW.sp_not,
    OZELFIYAT = NEW.OZELFIYAT WHERE cari_kodu = NEW.cari_kodu AND stok_kodu = NEW.stok_kodu
  ; SELECT RAISE(IGNORE)
; END;

-- Open baskets per customer and writer: PLASIYER_KODU is the staff code that wrote the rows
-- (empty for the customer's own rows), so a salesperson finds the baskets it filled. Basket rows
-- carry no price: TUTAR is the line's special price, else the list price, times the quantity.
CREATE VIEW IF NOT EXISTS vw_pls_aciksepet AS
  SELECT s.cari_kodu AS cari_kodu, c.cari_isim AS cari_isim, c.ilce AS ilce, c.il AS il,
         s.plasiyer_kodu AS PLASIYER_KODU,
         COUNT(*) AS KALEMADET,
         ROUND(SUM(s.miktar * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT ELSE IFNULL(t.liste_fiyati, 0) END), 2) AS TUTAR
  FROM tb_sepet s
  LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
  LEFT JOIN tb_stoksabit t ON t.stok_kodu = s.stok_kodu
  GROUP BY s.cari_kodu, c.cari_isim, c.ilce, c.il, s.plasiyer_kodu;

-- Open baskets per customer (PLASIYER_KODU is the customer's salesperson, as the restriction
-- lines of the login expect) with the customer group and the time of the last line added.
CREATE VIEW IF NOT EXISTS vw_musteri_aciksepet AS
  SELECT s.cari_kodu AS cari_kodu, c.cari_isim AS cari_isim, c.ilce AS ilce, c.il AS il,
         c.plasiyer_kodu AS PLASIYER_KODU, IFNULL(c.AYNICARI, '') AS GRUBU,
         MAX(s.kayit_tarihi) AS KAYITTARIH,
         COUNT(*) AS KALEMADET,
         ROUND(SUM(s.miktar * CASE WHEN s.OZELFIYAT > 0 THEN s.OZELFIYAT ELSE IFNULL(t.liste_fiyati, 0) END), 2) AS TUTAR
  FROM tb_sepet s
  LEFT JOIN tb_carisabit c ON c.cari_kod = s.cari_kodu
  LEFT JOIN tb_stoksabit t ON t.stok_kodu = s.stok_kodu
  GROUP BY s.cari_kodu, c.cari_isim, c.ilce, c.il, c.plasiyer_kodu, c.AYNICARI;
