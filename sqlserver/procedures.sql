-- Procedures of the company database that Veltra Sipariş calls.
--
-- This is the calling contract, not an installation script: each entry gives the parameters in
-- the order the program passes them (it passes every one, positionally or by name as shown in
-- README.md), their T-SQL types, OUTPUT markers, and the columns of the row set the program
-- reads. The bodies are the server's own. Column names are matched without regard to case.
--
-- How the program calls them over ODBC:
--   * without outputs:  EXEC ap_X ?, ?, …              (parameters by position)
--   * with outputs:     one batch
--         SET NOCOUNT ON;
--         DECLARE @v_O float;
--         EXEC ap_X @A = ?, …, @O = @v_O OUTPUT;
--         SELECT @v_O AS O;
--         SET NOCOUNT OFF;
--     the procedure's rows are its first row set, the outputs the batch's last one-row result.
-- Row counts sent before or between row sets are skipped; a procedure need not SET NOCOUNT ON.
--
-- Format (read by the tests): "CREATE PROCEDURE dbo.name", one "@NAME type [OUTPUT]" line per
-- parameter, then "AS", an optional "-- Rows: col, col, …" comment, and "GO".

-- ---- session ----------------------------------------------------------------------------------

-- Login check; opens an online session. SONUC: 0 accepted, other values are the refusal reasons.
CREATE PROCEDURE dbo.ap_LoginKontrolNew
    @GIRISKODU  varchar(35),
    @PASS       varchar(32),      -- MD5 (hex) of the password in code page 1254
    @TERMINALNO int,
    @ISPLASIYER bit,
    @ISKONTROL  bit,
    @HDDID      varchar(100),
    @CPUID      varchar(100),
    @PRODUCTID  varchar(100),
    @WANIP      varchar(50),
    @LANIP      varchar(50)
AS
-- Rows: SONUC, BAGLANTIID, CARIDURUM, PLSKODU, IS_KARGOLIMIT, BYEDEK, FYEDEK, SYEDEK, IADEYETKI, NETSISADI, NETSISFIFRE, KULLANICITIPI, PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT
GO

-- Ends the online session opened by the login.
CREATE PROCEDURE dbo.ap_Logout
    @ID         int
AS
GO

-- A customer's permissions at a terminal; no row when none are recorded.
CREATE PROCEDURE dbo.ap_CariYetkiGetir
    @CARIKOD    varchar(35),
    @TERMINALNO int
AS
-- Rows: SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, MIKTAR_GOSTERME
GO

-- ---- main window ------------------------------------------------------------------------------

-- Banners and messages for the user (YERI 'A': main window).
CREATE PROCEDURE dbo.ap_GetMessage
    @PLAKODU    varchar(35),
    @CARIKOD    varchar(35),
    @TERMINALNO int,
    @YERI       varchar(1)
AS
-- Rows: TIP, ACIKLAMA, INCKEYNO, RESIM
GO

-- Overdue check of a customer's account; S1 is the notice text (empty: none).
CREATE PROCEDURE dbo.ap_VadeKontrolSistemi
    @CARIKOD    varchar(35),
    @VADE       int
AS
-- Rows: S1
GO

-- ---- catalogue --------------------------------------------------------------------------------

-- The product search (list view). Bounded by the server; the program shows what it gets.
CREATE PROCEDURE dbo.ap_Liste
    @METIN       nvarchar(100),
    @MARKA       varchar(50),
    @CARIKOD     varchar(35),
    @ANAGRUP     varchar(50),
    @ALTGRUP1    varchar(50),
    @ALTGRUP2    varchar(50),
    @ARACMARKA   varchar(50),
    @ARACMODEL   varchar(50),
    @MUADIL      varchar(35),
    @TAMAMLAYICI varchar(35),
    @STOKDURUM   int,
    @KMP         bit,
    @YENI        bit,
    @ISPLASIYER  bit
AS
-- Rows: IMG, stok_kodu, stok_adi, STOKNOT, uretici_kodu, Marka, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, STOKICON, arac_marka, muadil, muadil_kod, tamamlayici, KMP_ACIKLAMA, olcu_br1, br1_payda, br2_payda, stok_durum, stok_durum1, stok_durum2, TSTOKDURUM, GIRISMIK, CIKISMIK, stok_bakiye, stok_bakiye1, stok_bakiye2, stok_bakiye3, KAMPANYA, DOV_FIAT, DOVIZ_ACIKLAMA, LISTE_FIAT, STOKPUAN, STOKPUANDEGER, oran1, oran2, oran3, oran4, ORAN5, ORAN6, ORAN7, netmaliyet, KDVNETMALIYET, sizin_fiat, ISKFIAT, raf_kodu, RENK1
GO

-- The product search (catalogue view): same parameters and columns as ap_Liste, plus STOK_IMG.
CREATE PROCEDURE dbo.ap_ListeNew
    @METIN       nvarchar(100),
    @MARKA       varchar(50),
    @CARIKOD     varchar(35),
    @ANAGRUP     varchar(50),
    @ALTGRUP1    varchar(50),
    @ALTGRUP2    varchar(50),
    @ARACMARKA   varchar(50),
    @ARACMODEL   varchar(50),
    @MUADIL      varchar(35),
    @TAMAMLAYICI varchar(35),
    @STOKDURUM   int,
    @KMP         bit,
    @YENI        bit,
    @ISPLASIYER  bit
AS
-- Rows: IMG, STOK_IMG, stok_kodu, stok_adi, STOKNOT, uretici_kodu, Marka, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, STOKICON, arac_marka, muadil, muadil_kod, tamamlayici, KMP_ACIKLAMA, olcu_br1, br1_payda, br2_payda, stok_durum, stok_durum1, stok_durum2, TSTOKDURUM, GIRISMIK, CIKISMIK, stok_bakiye, stok_bakiye1, stok_bakiye2, stok_bakiye3, KAMPANYA, DOV_FIAT, DOVIZ_ACIKLAMA, LISTE_FIAT, STOKPUAN, STOKPUANDEGER, oran1, oran2, oran3, oran4, ORAN5, ORAN6, ORAN7, netmaliyet, KDVNETMALIYET, sizin_fiat, ISKFIAT, raf_kodu, RENK1
GO

CREATE PROCEDURE dbo.ap_Marka
AS
-- Rows: MARKA
GO

CREATE PROCEDURE dbo.ap_AracMarka
AS
-- Rows: ARACMARKA
GO

CREATE PROCEDURE dbo.ap_AracModel
    @MARKA      varchar(50)
AS
-- Rows: ARACMODEL
GO

CREATE PROCEDURE dbo.ap_AnaKategori
AS
-- Rows: KOD, ACIKLAMA
GO

-- Sub-groups of a main group; KOD is the main group's code followed by '%'.
CREATE PROCEDURE dbo.ap_AltKategori
    @KOD        varchar(51)
AS
-- Rows: KOD, ACIKLAMA
GO

CREATE PROCEDURE dbo.ap_AltKategori2
AS
-- Rows: KOD, ACIKLAMA
GO

CREATE PROCEDURE dbo.ap_KatalogListesi
AS
-- Rows: katalogisim, katalogadres
GO

CREATE PROCEDURE dbo.ap_TedarikciStokAciklama
    @STOKKODU   varchar(35),
    @PLASIYERMI bit
AS
-- Rows: ACIKLAMA
GO

CREATE PROCEDURE dbo.ap_GetStokBilgi
    @STOKKODU   varchar(35)
AS
-- Rows: BILGI
GO

-- Quantity of the product in other customers' baskets.
CREATE PROCEDURE dbo.ap_StokDigerSepetMiktar
    @STOKKODU   varchar(35),
    @CARIKODU   varchar(35)
AS
-- Rows: MIKTAR
GO

CREATE PROCEDURE dbo.ap_GetStokOEM
    @STOKKODU   varchar(35)
AS
-- Rows: BILGI
GO

-- ---- basket and orders ------------------------------------------------------------------------

-- The basket of a customer (TUMU 1: every user's rows) and its totals.
CREATE PROCEDURE dbo.ap_Sepet
    @CARIKOD      varchar(35),
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @TUMU         bit,
    @BRUTTUTAR    float OUTPUT,
    @SATIRISK     float OUTPUT,
    @TOPLAMISK    float OUTPUT,
    @KDV          float OUTPUT,
    @KAYIT_ID     varchar(35)    -- passed NULL
AS
-- Rows: sp_onay, stok_kodu, STOK_ADI, IMG, sp_not, sepet_kayit, uretici_kodu, kayit_zamani, marka, muadil, miktar, stok_durum, stok_durum1, stok_durum2, stok_durum3, TSTOKDURUM, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3, olcu_br1, Liste_fiat, ORAN1, ORAN2, ORAN3, ORAN4, ORAN5, ORAN6, ORAN7, cep_isk, OZELFIYAT, NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM, raf_kodu, KAMPANYA, RENK1, INCKEYNO, muadil_kod
GO

-- Totals of the basket lines that stock can cover.
CREATE PROCEDURE dbo.ap_SepetKarsilanabilirTutar
    @CARIKOD      varchar(35),
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @TUMU         bit
AS
-- Rows: TOPLAMTUTAR, KDVTUTAR
GO

CREATE PROCEDURE dbo.ap_SepetDelete
    @CARIKOD      varchar(35),
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @TUMU         bit
AS
GO

CREATE PROCEDURE dbo.ap_SepetDeleteID
    @KEY          int
AS
GO

-- Every basket row of one product (staff only).
CREATE PROCEDURE dbo.ap_StokSepetListesi
    @STOKKODU     varchar(35)
AS
-- Rows: KAYIT_ZAMANI, STOK_KODU, STOK_ADI, CARI_ISIM, MIKTAR, TERMINAL_NO, KAYIT_ID, PLASIYERMI, SP_NOT
GO

-- Prices and stock of one product for a customer; no row for an unknown product.
CREATE PROCEDURE dbo.ap_StokBilgiGetir
    @STOK_KODU    varchar(35),
    @CARIKOD      varchar(35)
AS
-- Rows: STOK_ADI, LISTE_FIAT, NETMALIYET, KDVNETMALIYET, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, TSTOKDURUM, BR1_PAYDA, IMG, BR2_PAYDA, OLCU_BR1, KISIT, UYARI
GO

CREATE PROCEDURE dbo.ap_BekleyenSiparisMiktar
    @STOKKODU     varchar(35),
    @CARIKODU     varchar(35)
AS
-- Rows: MIKTAR
GO

-- Shipment kinds offered for a customer (TIP 1: staff).
CREATE PROCEDURE dbo.ap_CariSepetSevkTipiGetir
    @CARIKOD      varchar(35),
    @TIP          bit
AS
-- Rows: SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY
GO

-- Writes the approved basket lines as a waiting order; MESAJ is shown after "Başarıyla kaydedildi".
CREATE PROCEDURE dbo.ap_SiparisKaydetDepo
    @CARIKOD      varchar(35),
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @TUMU         bit,
    @SIPARISNOT   nvarchar(500),
    @SEVKTIPI     varchar(50),
    @SEVKFIRMA    varchar(50),
    @NAKLIYE      bit,
    @SUBEKODU     int,
    @DEPOKODU     int,
    @MESAJ        nvarchar(4000) OUTPUT,
    @GONDERENID   varchar(35)
AS
GO

-- Whether an order of this amount must be paid through the virtual POS first.
CREATE PROCEDURE dbo.ap_OdemeyeYonlendir
    @CARIKOD      varchar(35),
    @TUTAR        float,
    @NAKLIYE      bit,
    @PLASIYERMI   bit
AS
-- Rows: YONLENDIR, TUTAR
GO

-- Records a payment request; ODEMENO (> 0) is the number the payment page is opened with.
-- A direct payment (SIPARISNOT 'DIREK POS') has TUTAR 0: its amount is entered on the page.
CREATE PROCEDURE dbo.ap_OdemeIstekKaydet
    @CARIKOD      varchar(35),
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @TUMU         bit,
    @SIPARISNOT   nvarchar(500),
    @SEVKTIPI     varchar(50),
    @SEVKFIRMA    varchar(50),
    @GONDERENID   varchar(35),
    @NAKLIYE      float,
    @SUBEKODU     int,
    @DEPOKODU     varchar(10),
    @TUTAR        float,
    @ODEMENO      int OUTPUT
AS
GO

-- Moves basket lines to another customer (TumSepet 1: every line, else the approved ones).
CREATE PROCEDURE dbo.ap_SepetCariDegisim
    @EskiCariKod  varchar(35),
    @YeniCariKod  varchar(35),
    @PLASIYERKODU varchar(35),
    @TumSepet     bit
AS
GO

-- ---- orders and account ------------------------------------------------------------------------

-- The customer's orders in one state (ONAY 'H': waiting, 'E': transferred into the ERP).
CREATE PROCEDURE dbo.ap_Siparis
    @CARIKOD      varchar(35),
    @ONAY         varchar(1)
AS
-- Rows: siparis_no, tarih, genel_toplam, siparis_not, entegre_no, onaylayan, AKTARAN, onay_tarih, siparis_yanit
GO

-- The lines of the customer's orders in one state.
CREATE PROCEDURE dbo.ap_SiparisDetay
    @CARIKOD      varchar(35),
    @ONAY         varchar(1)
AS
-- Rows: siparis_no, stok_kodu, stok_adi, URETICI_KODU, KAYIT_ID, GONDEREN_ID, miktar, net_fiat, nettutar, kdvnettutar
GO

-- Open ERP order balances of a customer between two dates.
CREATE PROCEDURE dbo.ap_MSiparisBak
    @CARKODS      varchar(35),
    @ILKTARIH     datetime,
    @SONTARIH     datetime
AS
-- Rows: FISNO, sthar_tarih, stok_kodu, stok_Adi, URETICI_KODU, MARKA, muadil, muadil_kod, STOK_DURUM, STOK_BAKIYE, STHAR_GCMIK, TESLIMMIK, KALANMIK, NETTUTAR
GO

-- Puts the lines of an order back into the customer's basket.
CREATE PROCEDURE dbo.ap_SiparisToSepet
    @SIPNO        int,
    @PLASIYERMI   varchar(1),
    @PLASIYERKODU varchar(35),
    @TERMINALNO   int,
    @KAYITID      varchar(35)
AS
GO

-- Account statement of a customer with its debit and credit totals.
CREATE PROCEDURE dbo.ap_CariHareket
    @CARIKOD      varchar(35),
    @TBORC        float OUTPUT,
    @TALACAK      float OUTPUT
AS
-- Rows: TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK, BAKIYE, EBELGE, KARGO, UUID, TIP, KARGOHTML, HAREKET_TURU
GO

-- The printed statement: movements, totals and the customer's card.
CREATE PROCEDURE dbo.ap_CariHareketDokumu
    @CARIKOD      varchar(35),
    @TBORC        float OUTPUT,
    @TALACAK      float OUTPUT,
    @CARIISIM     nvarchar(100) OUTPUT,
    @CARIADRES    nvarchar(100) OUTPUT,
    @CARIL        nvarchar(30) OUTPUT,
    @CARIILCE     nvarchar(30) OUTPUT,
    @CARITEL      nvarchar(30) OUTPUT
AS
-- Rows: TARIH, BELGE_NO, VADE_TARIHI, BORC, ALACAK, BAKIYE, ACIKLAMA
GO

-- Last calendar year's statement of a customer.
CREATE PROCEDURE dbo.ap_OncekiSeneCariHareket
    @CARIKOD      varchar(35)
AS
-- Rows: TARIH, BELGE_NO, VADE_TARIHI, BORC, ALACAK, BAKIYE, ACIKLAMA
GO

-- Last calendar year's debit and credit totals (one row).
CREATE PROCEDURE dbo.ap_OncekiSeneCariToplam
    @CARIKOD      varchar(35)
AS
-- Rows: TBORC, TALACAK
GO

-- Open debt of a customer by invoice age.
CREATE PROCEDURE dbo.ap_GetAylikBorc
    @CARIKOD      varchar(35)
AS
-- Rows: SURE, BORCT
GO

-- Kind and identity of an invoice's e-document.
CREATE PROCEDURE dbo.ap_eBelgeBilgi
    @BELGENO      varchar(20)
AS
-- Rows: TIP, UUID
GO

-- Ageing of a customer's open items (the printed ageing report): delay, payment date and card.
CREATE PROCEDURE dbo.ap_GetYaslandirma
    @CARIKOD      varchar(35),
    @GECIKMEGUN   int OUTPUT,
    @ODEMEVADE    datetime OUTPUT,
    @CARIISIM     nvarchar(100) OUTPUT,
    @CARIADRES    nvarchar(100) OUTPUT,
    @CARIL        nvarchar(30) OUTPUT,
    @CARIILCE     nvarchar(30) OUTPUT,
    @CARITEL      nvarchar(30) OUTPUT,
    @CARIKOSULKOD varchar(12) OUTPUT
AS
-- Rows: FISNO, ACIKLAMA, VADE, TUTAR, ADAT, GUN, TOPLAM, TARIH
GO

-- The on-screen ageing page: the same rows with the overdue mark, and the card's free fields.
CREATE PROCEDURE dbo.ap_GetYaslandirmaRNK
    @CARIKOD      varchar(35),
    @GECIKMEGUN   int OUTPUT,
    @ODEMEVADE    datetime OUTPUT,
    @CARIISIM     nvarchar(100) OUTPUT,
    @CARIADRES    nvarchar(100) OUTPUT,
    @CARIL        nvarchar(30) OUTPUT,
    @CARIILCE     nvarchar(30) OUTPUT,
    @CARITEL      nvarchar(30) OUTPUT,
    @CARIKOSULKOD varchar(12) OUTPUT,
    @KULL2S       nvarchar(50) OUTPUT,
    @KULL3S       nvarchar(50) OUTPUT,
    @KULL4S       nvarchar(50) OUTPUT,
    @KULL6S       nvarchar(50) OUTPUT,
    @KULL8S       nvarchar(50) OUTPUT,
    @KULL8N       float OUTPUT
AS
-- Rows: FISNO, ACIKLAMA, VADE, TUTAR, ADAT, GUN, TOPLAM, TARIH, ORTALAMA, KirmiziMi
GO

-- Regional ageing list: one row per customer with six due-date buckets (NULL: every salesperson).
CREATE PROCEDURE dbo.ap_BolgeYaslandirmaListesi
    @PLASIYERKODU varchar(35)
AS
-- Rows: KOD_ACIKLAMA, PLASIYER_KODU, IL, ILCE, CARI_KOD, CARI_ISIM, KOSUL_KODU, KILIT, VADE, BAKIYE, S1, S2, S3, S4, S5, S6
GO

-- Visits and collections of a date range per customer and day (NULL: every salesperson).
CREATE PROCEDURE dbo.ap_ZiyaretListesi
    @PLSKODU      varchar(35),
    @BAS          datetime,
    @BIT          datetime
AS
-- Rows: PLASIYER_KODU, TARIH, CARI_KOD, CARI_ISIM, IL, ILCE, TAHSILAT
GO

-- The customer's pending cheques and notes.
CREATE PROCEDURE dbo.ap_CekSenet
    @CARIKOD      varchar(35)
AS
-- Rows: EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
GO

-- The customer's pending cheques and notes due today.
CREATE PROCEDURE dbo.ap_CekSenet_BuGun
    @CARIKOD      varchar(35)
AS
-- Rows: EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
GO

-- Monthly BA/BS summary of a customer (NULL: every customer).
CREATE PROCEDURE dbo.ap_BABS
    @CARIKOD      varchar(35)
AS
-- Rows: CARI_KODU, CARI_ISIM, vergi_dairesi, vergi_no, AY, BELGE_ADEDI, TIP, NETTOPLAM
GO

-- The distributor's bank accounts.
CREATE PROCEDURE dbo.ap_BankaBilgileri
AS
-- Rows: banka_adi, subesi, hesap_no, iban_no, aciklama
GO

-- Loyalty points the customer has earned.
CREATE PROCEDURE dbo.ap_Puan
    @CARIKOD      varchar(35)
AS
-- Rows: TARIH, BELGE_NO, ACIKLAMA, PUAN
-- ---- notices, ticker and payment alerts -------------------------------------------------------

-- Second-kind notice: addressed by a tb_reklamdetay row without GOSTERIM_ZAMANI. The server must
-- mark the row it returns (handed out), so that a notice is returned once even when the
-- client never acknowledges it.
CREATE PROCEDURE dbo.ap_GetMessage2
    @PLAKODU    varchar(35),
    @CARIKOD    varchar(35),
    @TERMINALNO int
AS
-- Rows: tip, ACIKLAMA, inckeyno, RESIM
GO

-- Ticker texts for the user, with their display time in seconds.
CREATE PROCEDURE dbo.ap_GetYuruyenYazi
    @PLAKODU    varchar(35),
    @CARIKOD    varchar(35)
AS
-- Rows: yazi, sure
GO

-- The oldest card payment not yet announced; the server must mark it announced when returning
-- it, so that each payment is announced once.
CREATE PROCEDURE dbo.ap_PosMessage
AS
-- Rows: CARI_KOD, CARI_ISIM, TUTAR
GO

-- Notices for salespeople.
CREATE PROCEDURE dbo.ap_PlasiyerBildirim
AS
-- Rows: BASLIK, ACIKLAMA
GO

-- Records a return request; IADENO is its number (0: none recorded).
CREATE PROCEDURE dbo.ap_IadeIstekKaydet
    @CARIKOD    varchar(35),
    @ROLE       varchar(35),
    @KULLID     varchar(35),
    @KULLISIM   varchar(100),
    @PLASIYERMI bit,
    @IADENO     int OUTPUT
AS
GO

-- The customer's card payments received on the virtual POS, oldest first. KARTNO must leave the
-- server masked (first four and last four digits at most): receipts never print a full number.
CREATE PROCEDURE dbo.ap_BankaMakbuz
    @KOD        varchar(35)
AS
-- Rows: ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, CepTelefonu, ONAYKODU, ISLEMNO,
--       KOMISYONLUTUTAR, CARI_KOD, CARI_ISIM, KARTNO, TUTAR, IPADRES, ADRES, TEL1
GO

-- ---- banners and footer -------------------------------------------------------------------------

-- Ten current advertisements of a side banner (KONUM 'L' or 'R') from offset IPOS, by INCKEYNO.
CREATE PROCEDURE dbo.ap_GetBannerTr
    @KONUM      varchar(1),
    @IPOS       int
AS
-- Rows: INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
GO

-- Ten current footer advertisements from offset IPOS, newest first.
CREATE PROCEDURE dbo.ap_GetFooterTr
    @IPOS       int
AS
-- Rows: INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
-- ---- order approval and ERP transfer -----------------------------------------------------------

-- Orders waiting for the ERP ('H') and those whose automatic transfer failed ('X'), oldest first.
-- KILIT 'H': only unlocked orders; NULL: all. The lock password is not returned.
CREATE PROCEDURE dbo.ap_BekleyenSiparis
    @KILIT        varchar(1)
AS
-- Rows: KILIT_SEBEP, siparis_no, SUBEADI, tarih, SEVKTIPI, SEVKFIRMA, kilitli, cari_kodu, KOSUL_KODU, KALEMADEDI, PLASIYER_KODU, muhasebe_onay, cari_isim, ILCE, IL, genel_toplam, siparis_not, IS_NOT, ONAYLANMIS, YETKILI, KILIT_ACIKLAMA, HATAACK
GO

-- The lines of one order in their order; netfiyat is the gross price through the line's six
-- discounts and the order's three general ones.
CREATE PROCEDURE dbo.ap_SiparisDetayKalem
    @siparis_no   int
AS
-- Rows: inckeyno, SIRA, STOK_KODU, stok_adi, sp_not, marka, URETICI_KODU, RAF_KODU, brutfiyat, MIKTAR, genel_isk1, genel_isk2, genel_isk3, isk1, isk2, isk3, isk4, isk5, isk6, netfiyat, nettoplam, stok_bakiye, br1_payda, KDV_ORANI, DEPO_KODU, tutar, iskonto_yapilmis_tutar, kdv_tutar
GO

-- The salespeople an ERP order may carry.
CREATE PROCEDURE dbo.ap_GetPlasiyer
AS
-- Rows: PLASIYER_KODU, PLASIYER_ACIKLAMA
GO

-- The salesperson's pending ERP sales waybills (all with NULL), newest first.
CREATE PROCEDURE dbo.ap_PlsIrsaliye
    @PLASIYERKODU varchar(35)
AS
-- Rows: TARIH, FATIRS_NO, ACIK4, CARI_KODU, CARI_ISIM, PLA_KODU, ACIKLAMA, FATKALEM_ADEDI, GENELTOPLAM
-- ---- equivalents and the stock tracking list ---------------------------------------------------

-- The members of one equivalence group with the customer's prices and stock columns.
CREATE PROCEDURE dbo.ap_MuadilStok
    @CARIKOD      varchar(35),
    @MUADILID     int,
    @ISPLASIYER   bit
AS
-- Rows: IMG, STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, br1_payda, br2_payda, STOKICON, STOK_DURUM, STOK_DURUM1, STOK_DURUM2, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, NETMALIYET, KDVNETMALIYET
GO

-- Products for the equivalents editor by text, brand and group; at most 500 rows.
CREATE PROCEDURE dbo.ap_HizliStok
    @METIN        varchar(100),
    @MARKA        varchar(50),
    @MUADILID     varchar(20)
AS
-- Rows: IMG, STOK_KODU, STOK_ADI, URETICI_KODU, STOK_BAKIYE, SATIS1, MUADIL_KOD, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5, KULL1S, KULL2S, KULL3S, KULL4S, KULL5S, KULL6S, KULL7S, KULL8S
GO

-- The customer's tracked products.
CREATE PROCEDURE dbo.ap_TakipListesi
    @CARIKOD      varchar(35)
AS
-- Rows: INCKEYNO, stok_kodu, stok_Adi, MARKA, URETICI_KODU, miktar, stok_durum
GO

-- Tracked products of a salesperson's customers (NULL: all).
CREATE PROCEDURE dbo.ap_TakipListesiTum
    @PLASIYERKODU varchar(35)
AS
-- Rows: cari_kod, cari_isim, stok_kodu, stok_adi, URETICI_KODU, PLASIYER_KODU, KAYIT_ZAMANI, marka, STOK_BAKIYE, LISTE_FIAT, miktar
GO

-- ---- report pages ------------------------------------------------------------------------------

-- Goods received into stock between two days.
CREATE PROCEDURE dbo.ap_BUGUNGIREN
    @CARIKOD      varchar(35),
    @ILK          datetime,
    @SON          datetime
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT, muadil, muadil_kod, STHAR_TARIH, STHAR_GCMIK
GO

-- Goods sold between two days.
CREATE PROCEDURE dbo.ap_BUGUNCIKAN
    @CARIKOD      varchar(35),
    @ILK          datetime,
    @SON          datetime
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT, muadil, muadil_kod, STHAR_TARIH, STHAR_GCMIK
GO

-- Best sellers.
CREATE PROCEDURE dbo.ap_CokSatan
    @CARIKOD      varchar(35)
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT
GO

-- What the customer bought.
CREATE PROCEDURE dbo.ap_AlinanUrunler
    @CARIKOD      varchar(35)
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT, STHAR_GCMIK, STHAR_TARIH
GO

-- The customer's sales by brand over months of this year.
CREATE PROCEDURE dbo.ap_CariMarkaAnaliz
    @CARIKOD      varchar(35),
    @STARTMONTH   int,
    @ENDMONTH     int
AS
-- Rows: marka, satis_tutari
GO

-- The products behind each brand of ap_CariMarkaAnaliz.
CREATE PROCEDURE dbo.ap_CariMarkaAnalizDetay
    @CARIKOD      varchar(35),
    @STARTMONTH   int,
    @ENDMONTH     int
AS
-- Rows: MARKA, STOK_KODU, STOK_ADI, MIKTAR
GO

-- Sales of a salesperson's customers by brand (NULL: all salespeople).
CREATE PROCEDURE dbo.ap_PlsMarkaAnaliz
    @PLASIYERKODU varchar(35),
    @STARTMONTH   int,
    @ENDMONTH     int
AS
-- Rows: marka, satis_tutari
GO

-- Purchases by brand.
CREATE PROCEDURE dbo.ap_MarkaAlisAnaliz
    @STARTMONTH   int,
    @ENDMONTH     int
AS
-- Rows: marka, alis_tutari
GO

-- Orders of a salesperson's customers between two days (NULL: all).
CREATE PROCEDURE dbo.ap_SiparisAnaliz
    @PLASIYERKODU varchar(35),
    @BASLANGIC    datetime,
    @BITIS        datetime
AS
-- Rows: KOD1, SIPARIS_NO, PLSKODU, CARI_KOD, CARI_ISIM, TARIH, SEVKTIPI, SEVK_FIRMA, ENTEGRE_NO, ONAYLANMIS, PLASIYERMI, PLASIYER_KODU, GENEL_TOPLAM, siparis_not, IS_NOT, siparis_yanit
GO

-- The lines of the orders of ap_SiparisAnaliz.
CREATE PROCEDURE dbo.ap_SiparisAnalizDetay
    @PLASIYERKODU varchar(35),
    @BASLANGIC    datetime,
    @BITIS        datetime
AS
-- Rows: siparis_no, STOK_KODU, STOK_ADI, MIKTAR, NETFIYAT, TUTAR
GO

-- Products in stock not sold for DAY days.
CREATE PROCEDURE dbo.ap_HareketsizStok
    @CARIKOD      varchar(35),
    @DAY          int
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT, stok_bakiye
GO

-- Products whose list price changed within DAY days; FIAT1 the price before.
CREATE PROCEDURE dbo.ap_FiyatiDegisen
    @CARIKOD      varchar(35),
    @DAY          int
AS
-- Rows: IMG, stok_kodu, stok_adi, uretici_kodu, stok_durum, marka, arac_marka, LISTE_FIAT, FIAT1
GO

-- Open ERP order lines of a salesperson's customers (NULL: all).
CREATE PROCEDURE dbo.ap_PlsSiparisBakiye
    @PLASIYERKODU varchar(35),
    @SUBEKODU     varchar(10)
AS
-- Rows: PLASIYER_KODU, CARI_ISIM, IL, ILCE, SIPARIS_NO, TARIH, STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, STOK_BAKIYE, miktar, TESLIMMIK, KALANMIK, kalantutar
GO

-- Bonus of a salesperson's customers' invoices, returns and collections between two days.
CREATE PROCEDURE dbo.ap_PlasiyerPrim
    @PLASIYERKODU varchar(35),
    @BASLAMA      datetime,
    @BITIS        datetime
AS
-- Rows: TIPI, BELGE_NO, TARIH, VADE_TARIHI, CARI_KOD, CARI_ISIM, ACIKLAMA, TUTAR, PRIM, HAREKET_TURU
GO

-- Card payments of a salesperson's customers (NULL: all) received between two days; both days
-- count whole (a payment at 17:30 on @BITIS's day is in). The card number is not returned.
CREATE PROCEDURE dbo.ap_SanalPOSOdeme
    @PLASIYERKODU varchar(35),
    @BASLAMA      datetime,
    @BITIS        datetime
AS
-- Rows: cari_kod, cari_isim, PLASIYER_KODU, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, IS3D, TUTAR, ONAYKODU, ISLEMNO
GO

-- Returns and collections as percentages of the sales of this year's months.
CREATE PROCEDURE dbo.ap_PlsOdemeAnalizi
    @PLASIYERKODU varchar(35),
    @BAS          int,
    @BIT          int
AS
-- Rows: ISLEM, MIKTAR
GO

-- Searches of a salesperson's customers between two days.
CREATE PROCEDURE dbo.ap_AramaSorgulama
    @PLAKODU      varchar(35),
    @BASTARIH     datetime,
    @BITTARIH     datetime
AS
-- Rows: KULLID, CARI_ISIM, ZAMANI, KISIT1, SONUC
GO

-- Customers connected now.
CREATE PROCEDURE dbo.ap_OnlineMusteri
    @PLASIYERKODU varchar(35),
    @COMPANY      varchar(50)
AS
-- Rows: CARI_KOD, CARI_ADI, UIP, UTERM, UVERSIYON, SORGU_SAYISI, AKTIF_SURE, UTIME, PERIOD
GO

-- Products at or below their critical quantity.
CREATE PROCEDURE dbo.ap_KritikStok
AS
-- Rows: STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_2, KOD_3, GIRIS_MIK, CIKIS_MIK, STOK_BAKIYE, ASGARI_MIKTAR, AZAMI_MIKTAR, MUSTERI_SIPARIS, SATICI_SIPARIS, SATIS_FIAT1, SATIS_FIAT2, ALIS_FIAT1, ALIS_FIAT2
GO

-- Open requests on order balances (cancel or ship), one row per order line and kind; son_key_no
-- is the newest request the row stands for.
CREATE PROCEDURE dbo.ap_SiparisBakiyeIslemleri
AS
-- Rows: inc_key_no, cari_kod, cari_isim, islem_tarih, stok_kodu, stok_adi, siparis_no, kalan_miktar, islem, ACIKLAMA, son_key_no
GO

-- Open customer order lines that the stock on hand can deliver now.
CREATE PROCEDURE dbo.ap_SevkeHazirStok
AS
-- Rows: kod1, PLASIYER_KODU, CARI_KOD, cari_isim, fisno, tarih, stok_kodu, stok_adi, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, miktar, TESLIMMIK, KALANMIK, durumu, BAKIYE, kalantutar
GO

-- Open customer order lines without stock, with the quantity on order from suppliers.
CREATE PROCEDURE dbo.ap_SevkEdilemeyenStok
AS
-- Rows: kod1, PLASIYER_KODU, CARI_KOD, cari_isim, fisno, tarih, stok_kodu, stok_adi, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3, miktar, TESLIMMIK, KALANMIK, stok_satsipmik, kalantutar
GO

-- Stock movements of a product for one customer account in one ERP year. @YIL is the SIRKET of
-- TB_STOKTABLO (the ERP company holding that year's movements); @PLASIYERKODU NULL when the user
-- has none. YBAKIYE is the running balance of the year, BAKIYE a row's own effect on the stock.
CREATE PROCEDURE dbo.ap_GetCariStokHareket
    @STOKKODU     varchar(35),
    @CARIKOD      varchar(35),
    @YIL          varchar(50),
    @PLASIYERKODU varchar(35)
AS
-- Rows: STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, KDVLI, STHAR_DOVTIP, STHAR_DOVFIAT, SUBE_KODU, DEPO_KODU, CLC_GIRIS_MIK, CLC_CIKIS_MIK, YBAKIYE, ACIKLAMA, BAKIYE, STHAR_GCKOD, STHAR_BF, STHAR_KDV, PLASIYER_KODU, STHAR_ACIKLAMA, IRSALIYE_NO, IRSALIYE_TARIH, STHAR_SATISK1, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_MALFISK, STHAR_ODEGUN, S_YEDEK2, STHAR_CARIKOD
GO

-- Every stock movement of a product in one ERP year; @SUBEKODU 0 is every branch.
CREATE PROCEDURE dbo.ap_GetStokHareket
    @STOKKODU     varchar(35),
    @SUBEKODU     int,
    @YIL          varchar(50),
    @PLASIYERKODU varchar(35)
AS
-- Rows: STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_NF, KDVLI, STHAR_DOVTIP, STHAR_DOVFIAT, SUBE_KODU, DEPO_KODU, CLC_GIRIS_MIK, CLC_CIKIS_MIK, YBAKIYE, ACIKLAMA, BAKIYE, STHAR_GCKOD, STHAR_BF, STHAR_KDV, PLASIYER_KODU, STHAR_ACIKLAMA, IRSALIYE_NO, IRSALIYE_TARIH, STHAR_SATISK1, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_MALFISK, STHAR_ODEGUN, S_YEDEK2, STHAR_CARIKOD
GO

-- Every customer's open ERP order lines of a product; @SUBEKODU 0 is every branch.
CREATE PROCEDURE dbo.ap_StokMusteriSiparis
    @STOKKODU     varchar(35),
    @SUBEKODU     int
AS
-- Rows: STHAR_TARIH, FISNO, STOK_KODU, CARI_KOD, CARI_ISIM, STHAR_GCMIK, TESLIMMIK, KALANMIK
GO
