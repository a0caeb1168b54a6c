-- Rights of the program's database login (VELTRA_CLIENT stands for the user the installation
-- is provisioned with, --db-kullanici). Nothing beyond these is needed; grant no more.
-- The tests read this file: every table, view and function the program names in its own
-- statements must appear here with the verb it uses, and every procedure of procedures.sql
-- with EXECUTE.

-- ---- company database: procedures (see procedures.sql) -----------------------------------------
GRANT EXECUTE ON dbo.ap_LoginKontrolNew TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Logout TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariYetkiGetir TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetMessage TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_VadeKontrolSistemi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Liste TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_ListeNew TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Marka TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AracMarka TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AracModel TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AnaKategori TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AltKategori TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AltKategori2 TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_KatalogListesi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_TedarikciStokAciklama TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetStokBilgi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_StokDigerSepetMiktar TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetStokOEM TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Sepet TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SepetKarsilanabilirTutar TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SepetDelete TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SepetDeleteID TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_StokSepetListesi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_StokBilgiGetir TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BekleyenSiparisMiktar TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariSepetSevkTipiGetir TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisKaydetDepo TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_OdemeyeYonlendir TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_OdemeIstekKaydet TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SepetCariDegisim TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Siparis TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisDetay TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BekleyenSiparis TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisDetayKalem TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetPlasiyer TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlsIrsaliye TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_MSiparisBak TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisToSepet TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariHareket TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariHareketDokumu TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_OncekiSeneCariHareket TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_OncekiSeneCariToplam TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetAylikBorc TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_eBelgeBilgi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetYaslandirma TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetYaslandirmaRNK TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BolgeYaslandirmaListesi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_ZiyaretListesi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CekSenet TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CekSenet_BuGun TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BABS TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BankaBilgileri TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_Puan TO VELTRA_CLIENT;

-- equivalents, tracking list, report pages
GRANT EXECUTE ON dbo.ap_MuadilStok TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_HizliStok TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_TakipListesi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_TakipListesiTum TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BUGUNGIREN TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BUGUNCIKAN TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CokSatan TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AlinanUrunler TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariMarkaAnaliz TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_CariMarkaAnalizDetay TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlsMarkaAnaliz TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_MarkaAlisAnaliz TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisAnaliz TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SiparisAnalizDetay TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_HareketsizStok TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_FiyatiDegisen TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlsSiparisBakiye TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlasiyerPrim TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SanalPOSOdeme TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlsOdemeAnalizi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_AramaSorgulama TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_OnlineMusteri TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_KritikStok TO VELTRA_CLIENT;

-- ---- company database: tables, views and functions the program uses directly -------------------
-- An UPDATE's WHERE reads the table too, hence SELECT beside every UPDATE.
GRANT SELECT ON dbo.tb_ayarlar TO VELTRA_CLIENT;                  -- settings row, VERSIYON
GRANT SELECT, UPDATE ON dbo.tb_carisabit TO VELTRA_CLIENT;        -- passwords, column settings
GRANT SELECT, UPDATE ON dbo.tb_plasiyer TO VELTRA_CLIENT;         -- passwords, column settings
GRANT SELECT, INSERT, UPDATE ON dbo.tb_sepet TO VELTRA_CLIENT;    -- basket lines, approvals
GRANT SELECT, UPDATE ON dbo.tb_siparis TO VELTRA_CLIENT;          -- error description of a refused order
GRANT SELECT, UPDATE ON dbo.tb_siparisdetay TO VELTRA_CLIENT;     -- stock update of order lines
GRANT SELECT, INSERT, UPDATE ON dbo.tb_reklamdetay TO VELTRA_CLIENT;  -- notice read marks, display time
GRANT SELECT, UPDATE, DELETE ON dbo.tb_siparisdetay TO VELTRA_CLIENT; -- order lines changed or deleted before the transfer
GRANT INSERT ON dbo.tb_reklamdetay TO VELTRA_CLIENT;              -- notice read marks
GRANT INSERT ON dbo.tb_arama TO VELTRA_CLIENT;                    -- search log
GRANT SELECT ON dbo.tb_plskayit TO VELTRA_CLIENT;                 -- salesperson card
GRANT SELECT ON dbo.tb_subeler TO VELTRA_CLIENT;                  -- branches and depots
GRANT SELECT ON dbo.tb_doviz TO VELTRA_CLIENT;                    -- exchange rates
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.tb_tamamlayici_urun TO VELTRA_CLIENT; -- complementary groups and their editor
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.tb_tamamlayici_urundetay TO VELTRA_CLIENT; -- complementary group members
GRANT SELECT ON dbo.vw_tamamlayici_grupstok TO VELTRA_CLIENT;     -- the groups of a product
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.tb_stoktakiplistesi TO VELTRA_CLIENT; -- stock tracking list
GRANT SELECT ON dbo.VW_LISTE TO VELTRA_CLIENT;                    -- product and equivalents lookups
GRANT SELECT ON dbo.VW_PLS_ACIKSEPET TO VELTRA_CLIENT;            -- open baskets per salesperson
GRANT SELECT ON dbo.VW_MUSTERI_ACIKSEPET TO VELTRA_CLIENT;        -- open baskets per customer
GRANT SELECT ON dbo.VW_CARI TO VELTRA_CLIENT;
GRANT SELECT ON dbo.VW_CARIBAKIYE TO VELTRA_CLIENT;
GRANT SELECT ON dbo.VW_MARKA TO VELTRA_CLIENT;
GRANT SELECT ON dbo.VW_MUSTERI_SIPARIS TO VELTRA_CLIENT;
GRANT SELECT ON dbo.VW_SIPARIS_TESLIM TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.af_EngChange TO VELTRA_CLIENT;               -- scalar: Turkish letters folded
GRANT EXECUTE ON dbo.af_YaslandirmaToplami TO VELTRA_CLIENT;      -- scalar: overdue amount
GRANT EXECUTE ON dbo.af_EBelge TO VELTRA_CLIENT;                  -- scalar: invoice has an e-document
GRANT SELECT, INSERT ON dbo.tb_siparisbakiyeislem TO VELTRA_CLIENT; -- balance operations (cancellation into the basket)
GRANT SELECT, INSERT, DELETE ON dbo.TB_TAHSILATLISTESI TO VELTRA_CLIENT; -- collections of a visit
GRANT SELECT, INSERT, UPDATE ON dbo.TB_ZIYARET TO VELTRA_CLIENT;  -- visits, one per customer and day

-- ERP (Netsis) tables the program reads through the company connection: the company database
-- must reach them under these names (same database, or synonyms to the ERP database).
GRANT SELECT ON dbo.TBLEVRAK TO VELTRA_CLIENT;                    -- product pictures
GRANT SELECT ON dbo.TBLSTOKBIL TO VELTRA_CLIENT;                  -- product notes
GRANT SELECT ON dbo.TBLSIPATRA TO VELTRA_CLIENT;                  -- pending ERP order lines
GRANT SELECT ON dbo.TBLFATUIRS TO VELTRA_CLIENT;                  -- invoice and waybill headers
GRANT SELECT ON dbo.TBLSTHAR TO VELTRA_CLIENT;                    -- invoice and waybill lines
GRANT SELECT ON dbo.TBLFATUEK TO VELTRA_CLIENT;                   -- invoice extra fields
GRANT SELECT ON dbo.TBLCAHAR TO VELTRA_CLIENT;                    -- account totals of the order detail
GRANT SELECT ON dbo.TB_CARISABIT TO VELTRA_CLIENT;                -- ERP customer card (invoice address)
GRANT SELECT, UPDATE ON dbo.TB_STOKSABIT TO VELTRA_CLIENT;        -- product card (invoice lines; equivalence groups)

-- ---- ERP database (the ERP connection, Application Name "B2B") --------------------------------
-- The order transfer works through the ERP kernel with the ERP user of the installation
-- (VELTRA_ERP here); the program itself reads one parameter table there. Run in the ERP database.
GRANT SELECT ON dbo.TBLSFATUPRM TO VELTRA_ERP;                    -- branch parameters

-- ---- server level -------------------------------------------------------------------------------
-- The online-customer list reads master.sys.dm_exec_connections and master.sys.sysprocesses
-- (program name "<code>.t<terminal>.v<version>"): without this right it shows only the login's
-- own connection.
-- USE master; GRANT VIEW SERVER STATE TO <login of VELTRA_CLIENT>;

-- notices, ticker and payment alerts
GRANT EXECUTE ON dbo.ap_GetMessage2 TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetYuruyenYazi TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PosMessage TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_PlasiyerBildirim TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_IadeIstekKaydet TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_BankaMakbuz TO VELTRA_CLIENT;
GRANT SELECT ON dbo.tb_snlps_DigerOdemeSistemleri TO VELTRA_CLIENT;  -- the second payment page's address
GRANT INSERT ON dbo.TB_ISTEKSIKAYET TO VELTRA_CLIENT;             -- requests and suggestions
GRANT EXECUTE ON dbo.ap_GetBannerTr TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetFooterTr TO VELTRA_CLIENT;
GRANT SELECT ON dbo.TB_BANNER TO VELTRA_CLIENT;                   -- count of current banners
GRANT SELECT ON dbo.TB_FOOTER TO VELTRA_CLIENT;                   -- count of current footers

-- closing open ERP order lines and merging them into waybills
GRANT EXECUTE ON dbo.ap_SiparisBakiyeIslemleri TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SevkeHazirStok TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_SevkEdilemeyenStok TO VELTRA_CLIENT;
GRANT UPDATE ON dbo.tb_siparisbakiyeislem TO VELTRA_CLIENT;       -- requests closed by sales support
GRANT SELECT, DELETE ON dbo.tb_siparis_temp TO VELTRA_CLIENT;     -- portal order lines a waybill delivered
-- Reached through the company connection like the ERP tables above (synonyms to the ERP database).
GRANT SELECT ON dbo.TBLSIPAMAS TO VELTRA_CLIENT;                  -- ERP order headers (open lines, order number check)
GRANT SELECT ON dbo.TBLCASABIT TO VELTRA_CLIENT;                  -- ERP customer card (order control sheet)
GRANT SELECT ON dbo.TBLSTSABIT TO VELTRA_CLIENT;                  -- ERP stock card (order control sheet)
GRANT SELECT ON dbo.Zavro_VW_STOKBAKIYE TO VELTRA_CLIENT;         -- ERP stock per depot (order control sheet)
-- Run in the ERP database: closing lines and reading what is still open before a waybill.
GRANT SELECT ON dbo.TBLSIPATRA TO VELTRA_ERP;
GRANT UPDATE ON dbo.SIPATRA TO VELTRA_ERP;
GRANT UPDATE ON dbo.STHAR TO VELTRA_ERP;
-- stock movements, customers' order balances of a product, robot keywords
GRANT EXECUTE ON dbo.ap_GetCariStokHareket TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_GetStokHareket TO VELTRA_CLIENT;
GRANT EXECUTE ON dbo.ap_StokMusteriSiparis TO VELTRA_CLIENT;
GRANT SELECT ON dbo.TB_STOKTABLO TO VELTRA_CLIENT;                -- the ERP company of each year's movements
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.tb_robot TO VELTRA_CLIENT; -- search robot keywords
