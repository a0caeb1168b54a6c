-- The catalogue: vehicles, campaigns, equivalents, complementary groups, product notes and
-- pictures, the search log, the catalogue list, and the indexes that keep the search fast on a
-- million products.
-- Trigger bodies keep their inner statements off the line ends: the script runner cuts at a
-- line that ends with a semicolon.

-- Product attributes the search and its result grid use.
-- MUADILID: equivalence group (0 none). tedarik_durumu: '' kept in stock, 'S' brought on order,
-- 'A' ask the distributor. fabrika_stok: what the supplier's factory holds. bayi_gorsun: 'H'
-- hides the product from customers (staff still find it). durum_kodu: the main depot's stock
-- state, kept by the triggers below so that a search can filter on it through an index.
ALTER TABLE tb_stoksabit ADD COLUMN MUADILID INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tb_stoksabit ADD COLUMN raf_kodu TEXT;
ALTER TABLE tb_stoksabit ADD COLUMN aciklama1 TEXT;
ALTER TABLE tb_stoksabit ADD COLUMN aciklama2 TEXT;
ALTER TABLE tb_stoksabit ADD COLUMN alt_grup2 TEXT;
ALTER TABLE tb_stoksabit ADD COLUMN kritik_miktar REAL NOT NULL DEFAULT 5;
ALTER TABLE tb_stoksabit ADD COLUMN tedarik_durumu TEXT NOT NULL DEFAULT '';
ALTER TABLE tb_stoksabit ADD COLUMN fabrika_stok REAL NOT NULL DEFAULT 0;
ALTER TABLE tb_stoksabit ADD COLUMN bayi_gorsun TEXT NOT NULL DEFAULT 'E';
ALTER TABLE tb_stoksabit ADD COLUMN renk INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tb_stoksabit ADD COLUMN durum_kodu TEXT NOT NULL DEFAULT '5YOK';
-- Highest extra discount a salesperson may give (percent; 0: none), and a warning asked before
-- the product goes into a basket.
ALTER TABLE tb_stoksabit ADD COLUMN iskonto_kisit INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tb_stoksabit ADD COLUMN uyari TEXT;

-- Per depot: goods being received (malkabul) and the quantities moved in and out.
ALTER TABLE tb_stokbakiye ADD COLUMN malkabul REAL NOT NULL DEFAULT 0;
ALTER TABLE tb_stokbakiye ADD COLUMN giris REAL NOT NULL DEFAULT 0;
ALTER TABLE tb_stokbakiye ADD COLUMN cikis REAL NOT NULL DEFAULT 0;

-- Search paths. Each ends in stok_kodu so that a search driven by it reads its rows already in
-- the result's order and stops at the limit; the trailing columns answer the usual filters
-- (customer visibility, stock state) without reading the product rows.
CREATE INDEX IF NOT EXISTS ix_katalog_marka ON tb_stoksabit (marka_kodu, grup_kodu, stok_kodu, bayi_gorsun);
CREATE INDEX IF NOT EXISTS ix_katalog_marka_kod ON tb_stoksabit (marka_kodu, stok_kodu, bayi_gorsun);
CREATE INDEX IF NOT EXISTS ix_katalog_grup ON tb_stoksabit (grup_kodu, stok_kodu, bayi_gorsun);
CREATE INDEX IF NOT EXISTS ix_katalog_durum ON tb_stoksabit (durum_kodu, stok_kodu, bayi_gorsun);
CREATE INDEX IF NOT EXISTS ix_katalog_kampanya ON tb_stoksabit (stok_kodu, bayi_gorsun, durum_kodu) WHERE kampanya = 'E';
CREATE INDEX IF NOT EXISTS ix_katalog_yeni ON tb_stoksabit (stok_kodu, bayi_gorsun, durum_kodu) WHERE yeni = 'E';
CREATE INDEX IF NOT EXISTS ix_katalog_muadil ON tb_stoksabit (MUADILID, stok_kodu, bayi_gorsun, durum_kodu) WHERE MUADILID > 0;
CREATE INDEX IF NOT EXISTS ix_katalog_altgrup2 ON tb_stoksabit (alt_grup2, stok_kodu, bayi_gorsun) WHERE alt_grup2 IS NOT NULL;

-- The second sub-group (quality class) that some firms search by.
CREATE TABLE IF NOT EXISTS tb_stokaltgrup2 (
  kod TEXT PRIMARY KEY,
  aciklama TEXT NOT NULL
);

-- Vehicle makes and models, and which product fits which model.
CREATE TABLE IF NOT EXISTS tb_aracmarka (
  arac_marka TEXT PRIMARY KEY,
  sira INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tb_aracmodel (
  arac_marka TEXT NOT NULL,
  arac_model TEXT NOT NULL,
  PRIMARY KEY (arac_marka, arac_model)
);
CREATE TABLE IF NOT EXISTS tb_stokarac (
  arac_marka TEXT NOT NULL,
  arac_model TEXT NOT NULL,
  stok_kodu TEXT NOT NULL,
  PRIMARY KEY (arac_marka, arac_model, stok_kodu)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS ix_stokarac_marka ON tb_stokarac (arac_marka, stok_kodu);
CREATE INDEX IF NOT EXISTS ix_stokarac_stok ON tb_stokarac (stok_kodu);

-- Campaigns: tip 1 a net-price campaign (net_fiyat is the price), tip 2 a percentage campaign
-- (oran is the extra discount). A product is in at most one campaign; tb_stoksabit.kampanya
-- follows the campaign rows.
CREATE TABLE IF NOT EXISTS tb_kampanya (
  kampanya_kodu TEXT PRIMARY KEY,
  aciklama TEXT NOT NULL,
  tip INTEGER NOT NULL CHECK (tip IN (1, 2))
);
CREATE TABLE IF NOT EXISTS tb_kampanyaurun (
  stok_kodu TEXT PRIMARY KEY,
  kampanya_kodu TEXT NOT NULL,
  oran REAL NOT NULL DEFAULT 0,
  net_fiyat REAL NOT NULL DEFAULT 0
);
CREATE TRIGGER IF NOT EXISTS tr_kampanyaurun_ekle AFTER INSERT ON tb_kampanyaurun BEGIN
  UPDATE tb_stoksabit SET kampanya = 'E' WHERE stok_kodu = NEW.stok_kodu
; END;
CREATE TRIGGER IF NOT EXISTS tr_kampanyaurun_sil AFTER DELETE ON tb_kampanyaurun BEGIN
  UPDATE tb_stoksabit SET kampanya = 'H' WHERE stok_kodu = OLD.stok_kodu
; END;
CREATE TRIGGER IF NOT EXISTS tr_kampanyaurun_degis AFTER UPDATE OF stok_kodu ON tb_kampanyaurun BEGIN
  UPDATE tb_stoksabit SET kampanya = 'H' WHERE stok_kodu = OLD.stok_kodu
  ; UPDATE tb_stoksabit SET kampanya = 'E' WHERE stok_kodu = NEW.stok_kodu
; END;

-- Complementary groups: the members of a group (the groups themselves are tb_tamamlayici_urun).
CREATE TABLE IF NOT EXISTS tb_tamamlayici_urundetay (
  tamamlayici_id INTEGER NOT NULL,
  stok_kodu TEXT NOT NULL,
  PRIMARY KEY (tamamlayici_id, stok_kodu)
);
CREATE INDEX IF NOT EXISTS ix_tamamlayici_stok ON tb_tamamlayici_urundetay (stok_kodu);
CREATE VIEW IF NOT EXISTS vw_tamamlayici_grupstok AS
  SELECT d.stok_kodu AS stok_kodu, g.aciklama AS aciklama, g.tamamlayici_id AS tamamlayici_id
  FROM tb_tamamlayici_urundetay d
  JOIN tb_tamamlayici_urun g ON g.tamamlayici_id = d.tamamlayici_id;

-- Product notes and stored pictures, as the ERP keeps them.
CREATE TABLE IF NOT EXISTS TBLSTOKBIL (
  STOK_KODU TEXT PRIMARY KEY,
  BILGI TEXT
);
CREATE TABLE IF NOT EXISTS TBLEVRAK (
  INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
  KOD TEXT NOT NULL,
  DOSYAADI TEXT NOT NULL,
  BILGI BLOB
);
CREATE INDEX IF NOT EXISTS ix_evrak_kod ON TBLEVRAK (KOD, INCKEYNO);

-- Every search the program ran: who, where, the criteria summary and the number of rows found.
CREATE TABLE IF NOT EXISTS TB_ARAMA (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  KULLID TEXT,
  TERMINALNO INTEGER,
  KISIT1 TEXT,
  SONUC INTEGER,
  AKTIFSURE REAL,
  LOGINID INTEGER,
  TARIH TEXT DEFAULT (datetime('now', 'localtime'))
);

-- The distributor's online catalogues.
CREATE TABLE IF NOT EXISTS tb_katalog (
  katalog_id INTEGER PRIMARY KEY AUTOINCREMENT,
  katalogisim TEXT NOT NULL,
  katalogadres TEXT NOT NULL,
  sira INTEGER NOT NULL DEFAULT 0,
  aktif TEXT NOT NULL DEFAULT 'E'
);

-- Words of the product names, folded (Turkish letters to plain Latin, upper case) so that
-- "şiş", "ŞİŞ" and "sis" find the same names. The index is kept by triggers and keyed by the
-- product's rowid; a VACUUM may renumber those, so after one the index is rebuilt from its
-- content view: INSERT INTO stok_fts (stok_fts) VALUES ('rebuild').
CREATE VIEW IF NOT EXISTS vw_stok_fts AS
  SELECT rowid AS kimlik, af_EngChange(stok_adi) AS ad FROM tb_stoksabit;
CREATE VIRTUAL TABLE IF NOT EXISTS stok_fts USING fts5(
  ad, content = 'vw_stok_fts', content_rowid = 'kimlik', tokenize = 'unicode61 remove_diacritics 2'
);
CREATE TRIGGER IF NOT EXISTS tr_stok_fts_ekle AFTER INSERT ON tb_stoksabit BEGIN
  INSERT INTO stok_fts (rowid, ad) VALUES (NEW.rowid, af_EngChange(NEW.stok_adi))
; END;
CREATE TRIGGER IF NOT EXISTS tr_stok_fts_sil AFTER DELETE ON tb_stoksabit BEGIN
  INSERT INTO stok_fts (stok_fts, rowid, ad) VALUES ('delete', OLD.rowid, af_EngChange(OLD.stok_adi))
; END;
CREATE TRIGGER IF NOT EXISTS tr_stok_fts_degis AFTER UPDATE OF stok_adi ON tb_stoksabit BEGIN
  INSERT INTO stok_fts (stok_fts, rowid, ad) VALUES ('delete', OLD.rowid, af_EngChange(OLD.stok_adi))
  ; INSERT INTO stok_fts (rowid, ad) VALUES (NEW.rowid, af_EngChange(NEW.stok_adi))
; END;

-- Every word the names' index holds. A typed beginning of a word is turned into the whole words
-- it begins: the index reads a whole word lazily and stops at the search's limit, but gathers
-- every match of a beginning first. Words come with the names and are never removed: one that no
-- name has any more finds nothing.
CREATE TABLE IF NOT EXISTS tb_stok_terim (
  terim TEXT PRIMARY KEY
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS tr_terim_ekle AFTER INSERT ON tb_stoksabit BEGIN
  INSERT OR IGNORE INTO tb_stok_terim (terim) SELECT value FROM json_each(standin_ad_terimleri(NEW.stok_adi))
; END;
CREATE TRIGGER IF NOT EXISTS tr_terim_degis AFTER UPDATE OF stok_adi ON tb_stoksabit BEGIN
  INSERT OR IGNORE INTO tb_stok_terim (terim) SELECT value FROM json_each(standin_ad_terimleri(NEW.stok_adi))
; END;

-- Products are loaded in code order, so their rowids follow the codes: the name matches, read in
-- rowid order, come in code order and a search stops at its limit instead of sorting every
-- match. A product whose rowid may break that order (put between existing codes later, renamed,
-- given its own rowid) is listed here and tested apart: only one that comes after every code and
-- every rowid stays off the list. Two index steps per insert, however the products arrive.
CREATE TABLE IF NOT EXISTS tb_stok_sirasiz (
  stok_kodu TEXT PRIMARY KEY
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS tr_sira_ekle AFTER INSERT ON tb_stoksabit BEGIN
  INSERT OR IGNORE INTO tb_stok_sirasiz (stok_kodu) SELECT NEW.stok_kodu
  WHERE EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.stok_kodu > NEW.stok_kodu)
     OR EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.rowid > NEW.rowid)
; END;
CREATE TRIGGER IF NOT EXISTS tr_sira_sil AFTER DELETE ON tb_stoksabit BEGIN
  DELETE FROM tb_stok_sirasiz WHERE stok_kodu = OLD.stok_kodu
; END;
CREATE TRIGGER IF NOT EXISTS tr_sira_degis AFTER UPDATE OF stok_kodu ON tb_stoksabit BEGIN
  DELETE FROM tb_stok_sirasiz WHERE stok_kodu = OLD.stok_kodu
  ; INSERT OR IGNORE INTO tb_stok_sirasiz (stok_kodu) SELECT NEW.stok_kodu
  WHERE EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.stok_kodu > NEW.stok_kodu)
     OR EXISTS (SELECT 1 FROM tb_stoksabit x WHERE x.rowid > NEW.rowid)
; END;

-- The main depot's (depot 1) stock state. The same rule, for any depot, is in the search:
-- ask us (3ARA) before anything else; above the critical quantity 1VAR; some left 2KRT; none:
-- being received 3MAL, on the way 3YOL, at the factory 3TOP, brought on order 4SU, else 5YOK.
CREATE VIEW IF NOT EXISTS vw_stok_durum AS
  SELECT s.stok_kodu AS stok_kodu,
    CASE
      WHEN s.tedarik_durumu = 'A' THEN '3ARA'
      WHEN IFNULL(b.miktar, 0) > s.kritik_miktar THEN '1VAR'
      WHEN IFNULL(b.miktar, 0) > 0 THEN '2KRT'
      WHEN IFNULL(b.malkabul, 0) > 0 THEN '3MAL'
      WHEN IFNULL(b.yolda, 0) > 0 THEN '3YOL'
      WHEN s.fabrika_stok > 0 THEN '3TOP'
      WHEN s.tedarik_durumu = 'S' THEN '4SU'
      ELSE '5YOK' END AS durum
  FROM tb_stoksabit s
  LEFT JOIN tb_stokbakiye b ON b.stok_kodu = s.stok_kodu AND b.depo_kodu = 1;
-- Rows are written only when the state really changes (a new product without balances keeps
-- its default).
CREATE TRIGGER IF NOT EXISTS tr_durum_stok_ekle AFTER INSERT ON tb_stoksabit BEGIN
  UPDATE tb_stoksabit SET durum_kodu = (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
  WHERE stok_kodu = NEW.stok_kodu AND durum_kodu IS NOT (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
; END;
CREATE TRIGGER IF NOT EXISTS tr_durum_stok_degis AFTER UPDATE OF stok_kodu, tedarik_durumu, kritik_miktar, fabrika_stok ON tb_stoksabit BEGIN
  UPDATE tb_stoksabit SET durum_kodu = (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
  WHERE stok_kodu = NEW.stok_kodu AND durum_kodu IS NOT (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
; END;
CREATE TRIGGER IF NOT EXISTS tr_durum_bakiye_ekle AFTER INSERT ON tb_stokbakiye WHEN NEW.depo_kodu = 1 BEGIN
  UPDATE tb_stoksabit SET durum_kodu = (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
  WHERE stok_kodu = NEW.stok_kodu AND durum_kodu IS NOT (SELECT durum FROM vw_stok_durum WHERE stok_kodu = NEW.stok_kodu)
; END;
CREATE TRIGGER IF NOT EXISTS tr_durum_bakiye_degis AFTER UPDATE ON tb_stokbakiye WHEN NEW.depo_kodu = 1 OR OLD.depo_kodu = 1 BEGIN
  UPDATE tb_stoksabit SET durum_kodu = (SELECT v.durum FROM vw_stok_durum v WHERE v.stok_kodu = tb_stoksabit.stok_kodu)
  WHERE stok_kodu IN (NEW.stok_kodu, OLD.stok_kodu)
    AND durum_kodu IS NOT (SELECT v.durum FROM vw_stok_durum v WHERE v.stok_kodu = tb_stoksabit.stok_kodu)
; END;
CREATE TRIGGER IF NOT EXISTS tr_durum_bakiye_sil AFTER DELETE ON tb_stokbakiye WHEN OLD.depo_kodu = 1 BEGIN
  UPDATE tb_stoksabit SET durum_kodu = (SELECT durum FROM vw_stok_durum WHERE stok_kodu = OLD.stok_kodu)
  WHERE stok_kodu = OLD.stok_kodu AND durum_kodu IS NOT (SELECT durum FROM vw_stok_durum WHERE stok_kodu = OLD.stok_kodu)
; END;
