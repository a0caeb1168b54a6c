-- Stock movements by year: each row names the ERP company (database) that holds the movements of
-- one year; the program passes SIRKET to the movement procedures.
CREATE TABLE IF NOT EXISTS TB_STOKTABLO (
  SIRKET TEXT PRIMARY KEY,
  YIL INTEGER NOT NULL
);

-- A product that was renamed keeps its earlier code: the movements of the years before the
-- renaming stand under that code.
ALTER TABLE tb_stoksabit ADD COLUMN ONCEKI_KOD TEXT;
