-- Products a customer waits for: when one is in stock again the program offers to move it into
-- the basket. onay: 1 = ticked for the basket. One row per customer and product.
CREATE TABLE IF NOT EXISTS tb_stoktakiplistesi (
  INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
  CARI_KODU TEXT NOT NULL,
  STOK_KODU TEXT NOT NULL,
  MIKTAR REAL NOT NULL DEFAULT 0,
  onay INTEGER NOT NULL DEFAULT 0,
  KAYIT_ZAMANI TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_stoktakip_cari_stok ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);

-- Every change of a list price, for the "price changed" report.
CREATE TABLE IF NOT EXISTS tb_fiyatgecmisi (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  stok_kodu TEXT NOT NULL,
  tarih TEXT NOT NULL,
  eski_fiyat REAL NOT NULL,
  yeni_fiyat REAL NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_fiyatgecmisi_tarih ON tb_fiyatgecmisi (tarih, stok_kodu);
CREATE TRIGGER IF NOT EXISTS tr_fiyat_gecmisi AFTER UPDATE OF liste_fiyati ON tb_stoksabit
WHEN NEW.liste_fiyati <> OLD.liste_fiyati BEGIN
  INSERT INTO tb_fiyatgecmisi (stok_kodu, tarih, eski_fiyat, yeni_fiyat)
  VALUES (NEW.stok_kodu, datetime('now', 'localtime'), OLD.liste_fiyati, NEW.liste_fiyati)
; END;
