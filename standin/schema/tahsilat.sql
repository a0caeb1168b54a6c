-- Field sales and the customer's money beyond the statement: collections and visits, cheques and
-- notes in hand, the distributor's bank accounts, and the card fields the ageing pages show.

-- Collections recorded by salespeople; the lengths are the server's column sizes.
CREATE TABLE IF NOT EXISTS TB_TAHSILATLISTESI (
  TL_INCKEYNO INTEGER PRIMARY KEY AUTOINCREMENT,
  TL_CARIKOD TEXT NOT NULL CHECK (length(TL_CARIKOD) <= 35),
  TL_TARIH TEXT NOT NULL,
  TL_TAHSILATSEKLI TEXT NOT NULL CHECK (length(TL_TAHSILATSEKLI) <= 30),
  TL_VADE TEXT,
  TL_MIKTAR REAL NOT NULL DEFAULT 0,
  TL_NOT TEXT CHECK (TL_NOT IS NULL OR length(TL_NOT) <= 200),
  TL_KAYDEDEN TEXT CHECK (TL_KAYDEDEN IS NULL OR length(TL_KAYDEDEN) <= 12)
);
CREATE INDEX IF NOT EXISTS ix_tahsilat_cari_tarih ON TB_TAHSILATLISTESI(TL_CARIKOD, TL_TARIH);

-- One visit per customer and day, whichever workstation records it first.
CREATE TABLE IF NOT EXISTS TB_ZIYARET (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  cari_kod TEXT NOT NULL CHECK (length(cari_kod) <= 35),
  tarih TEXT NOT NULL,
  giristarih TEXT,
  cikistarih TEXT,
  notlar TEXT CHECK (notlar IS NULL OR length(notlar) <= 1000),
  UNIQUE (cari_kod, tarih)
);

-- Cheques and promissory notes received from customers; durum 'B' while still pending.
CREATE TABLE IF NOT EXISTS tb_ceksenet (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  cari_kod TEXT NOT NULL,
  evrak_tipi TEXT NOT NULL,
  evrakno TEXT NOT NULL,
  vadetarih TEXT NOT NULL,
  asil_borclu TEXT,
  tutar REAL NOT NULL,
  evrak_bilgi TEXT,
  ciro_tarih TEXT,
  ciro_isim TEXT,
  serino TEXT,
  durum TEXT NOT NULL DEFAULT 'B'
);
CREATE INDEX IF NOT EXISTS ix_ceksenet_cari ON tb_ceksenet(cari_kod, vadetarih);

-- The distributor's bank accounts for payments.
CREATE TABLE IF NOT EXISTS tb_bankabilgi (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  banka_adi TEXT NOT NULL,
  subesi TEXT,
  hesap_no TEXT,
  iban_no TEXT,
  aciklama TEXT,
  sira INTEGER DEFAULT 0
);

-- Region, tax office and the free fields of the customer card.
ALTER TABLE tb_carisabit ADD COLUMN bolge TEXT;
ALTER TABLE tb_carisabit ADD COLUMN vergi_dairesi TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL2S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL3S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL4S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL6S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL8S TEXT;
ALTER TABLE tb_carisabit ADD COLUMN KULL8N REAL DEFAULT 0;
