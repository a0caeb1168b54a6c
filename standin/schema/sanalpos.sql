-- Whether the bank ran the payment through 3D Secure (1) or not (0).
ALTER TABLE tb_snlps_odeme ADD COLUMN IS3D INTEGER NOT NULL DEFAULT 0;
