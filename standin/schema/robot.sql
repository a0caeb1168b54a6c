-- The search robot's keywords: a correct word and the wrong forms users type for it, both in
-- upper case with the Turkish letters folded to their plain Latin forms.
CREATE TABLE IF NOT EXISTS tb_robot (
  inckeyno INTEGER PRIMARY KEY AUTOINCREMENT,
  d_kelime TEXT NOT NULL,
  y_kelime TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_robot_kelime ON tb_robot (d_kelime);
