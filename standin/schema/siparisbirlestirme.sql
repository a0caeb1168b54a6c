-- Closing and merging open ERP order lines.

-- The product list with the stock on hand over every depot (what can be delivered now).
DROP VIEW IF EXISTS vw_liste;
CREATE VIEW vw_liste AS
  SELECT s.stok_kodu AS stok_kodu, s.stok_adi AS stok_adi, s.grup_kodu AS grup_kodu,
         s.marka_kodu AS kod_1, s.uretici_kodu AS kod_2, CAST(s.MUADILID AS TEXT) AS MUADIL_GRUP,
         m.marka_adi AS MARKA, s.uretici_kodu AS URETICI_KODU, s.durum_kodu AS stok_durum,
         (SELECT IFNULL(SUM(b.miktar), 0) FROM tb_stokbakiye b WHERE b.stok_kodu = s.stok_kodu) AS STOK_BAKIYE
  FROM tb_stoksabit s
  LEFT JOIN tb_marka m ON m.marka_kodu = s.marka_kodu;

-- The portal order lines still waiting in the ERP; a waybill that delivers one removes it.
CREATE TABLE IF NOT EXISTS tb_siparis_temp (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  siparis_no TEXT NOT NULL,
  stok_kodu TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_siparis_temp ON tb_siparis_temp (siparis_no, stok_kodu);

-- The ERP's stock balance per depot, as the order control sheet reads it.
CREATE VIEW IF NOT EXISTS Zavro_VW_STOKBAKIYE AS
  SELECT stok_kodu AS STOK_KODU, depo_kodu AS DEPO_KODU, miktar AS BAKIYE FROM tb_stokbakiye;

-- The company's own branch has a one-character code like every other branch (the settings row
-- is written after the scripts run, with the column's old default).
CREATE TRIGGER IF NOT EXISTS tr_ayarlar_sube AFTER INSERT ON tb_ayarlar WHEN NEW.SUBE_KODU = '01' BEGIN UPDATE tb_ayarlar SET SUBE_KODU = '0' WHERE rowid = NEW.rowid; END;
