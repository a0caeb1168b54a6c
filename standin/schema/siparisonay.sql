-- Order approval, order detail and the ERP transfer: the header columns the back office reads
-- and writes under the server's own names, and branch codes of one character (order submission
-- stores the first character of the branch).

ALTER TABLE tb_siparis ADD COLUMN kosul_kodu TEXT;
ALTER TABLE tb_siparis ADD COLUMN NAKLIYE_TUTAR REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN vade INTEGER DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk1o REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk2o REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk3o REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk1t REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk2t REAL DEFAULT 0;
ALTER TABLE tb_siparis ADD COLUMN genel_isk3t REAL DEFAULT 0;
-- The server's names for what order submission writes here under older ones.
ALTER TABLE tb_siparis ADD COLUMN plasiyermi TEXT GENERATED ALWAYS AS (CASE WHEN IFNULL(plasiyer_kodu, '') <> '' THEN 'E' ELSE 'H' END) VIRTUAL;
ALTER TABLE tb_siparis ADD COLUMN ISNAKLIYE INTEGER GENERATED ALWAYS AS (IFNULL(nakliye, 0)) VIRTUAL;
ALTER TABLE tb_siparis ADD COLUMN SEVKTIPI TEXT GENERATED ALWAYS AS (sevk_tipi) VIRTUAL;
ALTER TABLE tb_siparis ADD COLUMN SEVKFIRMA TEXT GENERATED ALWAYS AS (sevk_firma) VIRTUAL;
ALTER TABLE tb_siparisdetay ADD COLUMN brutfiyat REAL GENERATED ALWAYS AS (fiyat) VIRTUAL;

-- The lock and the error of an order are kept with it; the approval list reads waiting ones.
CREATE INDEX IF NOT EXISTS ix_siparis_kilit ON tb_siparis (onaylanmis, kilitli);

-- The customer's price multiplier of the transfer (1 unless the card says otherwise).
ALTER TABLE tb_carisabit ADD COLUMN CARICARPAN REAL DEFAULT 1;

UPDATE tb_ayarlar SET SUBE_KODU = '0' WHERE SUBE_KODU = '01';
UPDATE TB_SUBELER SET SUBE_KODU = '0' WHERE SUBE_KODU = '01';
UPDATE TB_SUBELER SET SUBE_KODU = '1' WHERE SUBE_KODU = '02';

-- A changed line keeps its net price: the gross price through the line's six discounts and the
-- order's general ones (what the margin grade and the lists read).
CREATE TRIGGER IF NOT EXISTS tr_siparisdetay_netfiyat AFTER UPDATE OF miktar, ISK1, ISK2, ISK3, ISK4, ISK5, ISK6 ON tb_siparisdetay BEGIN UPDATE tb_siparisdetay SET netfiyat = ROUND(IFNULL(NEW.fiyat, 0) * (1 - IFNULL(NEW.ISK1, 0) / 100.0) * (1 - IFNULL(NEW.ISK2, 0) / 100.0) * (1 - IFNULL(NEW.ISK3, 0) / 100.0) * (1 - IFNULL(NEW.ISK4, 0) / 100.0) * (1 - IFNULL(NEW.ISK5, 0) / 100.0) * (1 - IFNULL(NEW.ISK6, 0) / 100.0) * IFNULL((SELECT (1 - IFNULL(h.genel_isk1o, 0) / 100.0) * (1 - IFNULL(h.genel_isk2o, 0) / 100.0) * (1 - IFNULL(h.genel_isk3o, 0) / 100.0) FROM tb_siparis h WHERE h.siparis_no = NEW.siparis_no), 1), 4) WHERE inckeyno = NEW.inckeyno; END;
