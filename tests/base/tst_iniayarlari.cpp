/*
 * Checks the INI helpers from IniAyarlari.h against real files in a private temporary tree. Each
 * test first calls yeniKlasor, which points ProgramKlasoruAyarla at a new numbered subfolder, so
 * no test sees another's file. init installs a reporter through IniHataBildiriciAyarla that
 * records every (title, text) pair in m_bildirimler, so tests can count read failures;
 * cleanupTestCase removes both the reporter and the folder override. The cases cover exact round
 * trips of awkward values, hand-written files, unreadable files that must give an empty string and
 * block writes, owner-only rights after a write, refused writes and the bool texts.
 */
#include "base/IniAyarlari.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestIniAyarlari : public QObject
{
    Q_OBJECT

    struct Bildirim {
        QString title;
        QString text;
    };
    // Every report made since init, in order; unreadableFile relies on each failed read adding
    // exactly one entry.
    QList<Bildirim> m_bildirimler;
    // Root of all per-test folders, deleted with the test object.
    QTemporaryDir m_kok;
    // Names the subfolders 1, 2, 3 and so on, so every call to yeniKlasor gets a path not used
    // before in this run.
    int m_sayac = 0;

    // A fresh, empty program folder per test: QSettings caches files by path.
    QString yeniKlasor()
    {
        const QString dir = m_kok.filePath(QString::number(++m_sayac));
        QDir().mkpath(dir);
        // From here on a relative name like "Ayarlar.ini" given to IniOku or IniYaz lands in this
        // folder, as the direct reads of dir + "/Ayarlar.ini" confirm.
        ProgramKlasoruAyarla(dir);
        return dir;
    }

    static void yaz(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static QByteArray oku(const QString& path)
    {
        QFile f(path);
        // An unreadable path gives an empty array instead of a failure, so callers can compare
        // contents directly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_bildirimler.clear();
        // The lambda captures this, which is why cleanupTestCase clears the reporter before the
        // test object goes away.
        IniHataBildiriciAyarla([this](const QString& title, const QString& text) {
            m_bildirimler.append({title, text});
        });
    }

    void cleanupTestCase()
    {
        // An empty function object brings back the default reporter, which
        // defaultReporterWithoutWidgets shows writes a warning.
        IniHataBildiriciAyarla({});
        ProgramKlasoruAyarla(QString());
    }

    void programKlasoru()
    {
        // With no override the program folder falls back to the executable's directory.
        ProgramKlasoruAyarla(QString());
        QCOMPARE(ProgramKlasoru(), QCoreApplication::applicationDirPath());
        const QString dir = yeniKlasor();
        QCOMPARE(ProgramKlasoru(), dir);
    }

    void yazOkuTurkce_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // '+', '/' and '=' inside a value must come back unchanged.
        QTest::newRow("plain") << "Connect" << "Host" << "q8Zx+/Ab09==";
        QTest::newRow("turkish value") << "Giris" << "bayi_kodu" << "Şişli Ğüç İıÖö çalışan";
        QTest::newRow("turkish key") << "Giriş" << "Kullanıcı" << "Ayşe Öztürk";
        // Commas stay part of one string and are not split into a list.
        QTest::newRow("commas") << "Giris" << "Pass" << "a,b,,c";
        // '=', ';', brackets, '#' and double quotes inside a value.
        QTest::newRow("separators") << "Giris" << "Terminal" << "x=y; [z] #1 \"q\"";
        // Leading and trailing spaces belong to the value.
        QTest::newRow("spaces kept") << "Giris" << "Ad" << "  iki boşluk  ";
        // An empty stored value reads back as empty, not as the default "varsayılan".
        QTest::newRow("empty") << "Giris" << "Bos" << "";
    }

    void yazOkuTurkce()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString dir = yeniKlasor();
        QVERIFY(IniYaz("Ayarlar.ini", section, key, value));
        // The default differs from every value, so a lost key fails the compare instead of passing
        // by accident.
        QCOMPARE(IniOku("Ayarlar.ini", section, key, "varsayılan"), value);
        // The text itself is in the file as UTF-8, readable by any editor.
        if (!value.trimmed().isEmpty() && !value.contains(QLatin1Char('"')))
            QVERIFY2(oku(dir + "/Ayarlar.ini").contains(value.trimmed().toUtf8()),
                     oku(dir + "/Ayarlar.ini").constData());
        // Successful reads and writes report nothing.
        QVERIFY(m_bildirimler.isEmpty());
    }

    void handWrittenFile()
    {
        // What an installation writes by hand or with another tool: other letter case, CRLF,
        // comments, UTF-8 text.
        const QString dir = yeniKlasor();
        // The section and keys differ in letter case from the lookups below, lines end in CRLF, a
        // ';' comment opens the file and "PORT = 1433" has spaces around '='.
        yaz(dir + "/Ayarlar.ini",
            "; kurulum\r\n[CONNECT]\r\nhost=abc==\r\nPORT = 1433\r\n[Giris]\r\nbayi_kodu=Çağrı-01\r\n");
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Host", "x"), QString("abc=="));
        // Spaces around '=' are part of neither the key nor the value.
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Port", "x"), QString("1433"));
        QCOMPARE(IniOku("Ayarlar.ini", "Giris", "bayi_kodu", "x"), QString("Çağrı-01"));
        // A missing key in an existing section and a missing section both give the default.
        QCOMPARE(IniOku("Ayarlar.ini", "Giris", "Terminal", "def"), QString("def"));
        QCOMPARE(IniOku("Ayarlar.ini", "Yok", "Host", "def"), QString("def"));

        // A write goes to the existing key, not to a second one in another case.
        QVERIFY(IniYaz("Ayarlar.ini", "Connect", "Host", "yeni"));
        // Reading in yet another letter case finds the new value, so lookups ignore case in both
        // directions.
        QCOMPARE(IniOku("Ayarlar.ini", "connect", "HOST", "x"), QString("yeni"));
        // Lowercasing the whole file lets the counts catch a duplicate key or section in any case;
        // one of each means the write replaced host=abc== in place.
        const QByteArray content = oku(dir + "/Ayarlar.ini").toLower();
        QCOMPARE(content.count("host="), 1);
        QCOMPARE(content.count("[connect]"), 1);
        QVERIFY(m_bildirimler.isEmpty());
    }

    void missingFileGivesDefault()
    {
        yeniKlasor();
        // A missing file is no error: the default comes back and nothing is reported, unlike the
        // unreadable cases.
        QCOMPARE(IniOku("Ayarlar.ini", "Giris", "local", "False"), QString("False"));
        QCOMPARE(IniOku("Yok.ini", "Connect", "Host", ""), QString());
        QVERIFY(m_bildirimler.isEmpty());
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the "file" is a directory
        QTest::newRow("directory") << QByteArray();
        QTest::newRow("unclosed section") << QByteArray("[Connect\nHost=abc\n");
        // Because of the embedded NUL the size comes from sizeof minus the terminator; splitting
        // the literal after \x02 keeps "bc" out of the hex escape.
        static const char binary[] = "[Connect]\nHost=a\0\x01\x02" "bc\n";
        QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
    }

    void unreadableFile()
    {
        QFETCH(QByteArray, content);
        const QString dir = yeniKlasor();
        if (content.isEmpty())
            QVERIFY(QDir(dir).mkdir("Ayarlar.ini"));
        else
            yaz(dir + "/Ayarlar.ini", content);

        // An unreadable file gives an empty string rather than the default, and one report with
        // the title and text checked below.
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Host", "varsayılan"), QString());
        QCOMPARE(m_bildirimler.size(), 1);
        QCOMPARE(m_bildirimler[0].title, QString("Hata"));
        QCOMPARE(m_bildirimler[0].text, QString("Ini dosyadan okunamadı"));
        // Every read says so, not only the first one.
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Host", "varsayılan"), QString());
        // A second read adds a second report, so failures are neither remembered nor silenced.
        QCOMPARE(m_bildirimler.size(), 2);

        // Nor may a write replace what could not be read.
        QVERIFY(!IniYaz("Ayarlar.ini", "Connect", "Host", "x"));
        // A directory has no bytes to compare; for real files the content must be untouched, so
        // the refused write left them as they were.
        if (!content.isEmpty())
            QCOMPARE(oku(dir + "/Ayarlar.ini"), content);
        // A refused write reports nothing of its own.
        QCOMPARE(m_bildirimler.size(), 2);
    }

    void defaultReporterWithoutWidgets()
    {
        // Without a widget application the failure still reaches the log.
        IniHataBildiriciAyarla({});
        const QString dir = yeniKlasor();
        QVERIFY(QDir(dir).mkdir("Ayarlar.ini"));
        // The default reporter writes title and text joined by ": " as a warning; ignoreMessage
        // fails the test if that exact message does not appear.
        QTest::ignoreMessage(QtWarningMsg, "Hata: Ini dosyadan okunamadı");
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Host", "x"), QString());
    }

    // The file holds enciphered credentials: whatever rights it had, after a write only its
    // owner may read it.
    void sahibineOzel_data()
    {
        QTest::addColumn<bool>("onceden");
        QTest::addColumn<int>("izin");
        // No earlier file: the write creates it and izin goes unused.
        QTest::newRow("new file") << false << 0;
        // Group and others may read before the write.
        QTest::newRow("world-readable") << true << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // Group and others may also write before it.
        QTest::newRow("world-writable") << true << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                      | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    }

    void sahibineOzel()
    {
        QFETCH(bool, onceden);
        QFETCH(int, izin);
        const QString path = yeniKlasor() + "/Ayarlar.ini";
        if (onceden) {
            yaz(path, "[Giris]\nlocal=0\n");
            // Rights are set before the write, so the checks below show that IniYaz narrows them
            // on an existing file as well as on a new one.
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(izin)));
        }
        QVERIFY(IniYaz("Ayarlar.ini", "Connect", "Host", "q8Zx+/Ab09=="));
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        QVERIFY(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
        const QFileDevice::Permissions baskalari = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        // No group, other or execute bit for anyone but the owner may remain; the owner's read and
        // write bits are checked just above.
        QCOMPARE(int(p & baskalari), 0);
        QCOMPARE(IniOku("Ayarlar.ini", "Connect", "Host", ""), QStringLiteral("q8Zx+/Ab09=="));
        // The earlier key must survive, so narrowing the rights did not cost the file its
        // contents.
        if (onceden)
            QCOMPARE(IniOku("Ayarlar.ini", "Giris", "local", "x"), QStringLiteral("0"));
    }

    void writeFailures()
    {
        // Tests run as root, who may write anywhere the permissions say no: use places that
        // cannot be written by anyone.
        const QString dir = yeniKlasor();
        // A regular file used as a folder: nothing can be created beneath it, whatever the user's
        // rights.
        yaz(dir + "/dosya", "not a folder");
        ProgramKlasoruAyarla(dir + "/dosya/alt");
        QVERIFY(!IniYaz("Ayarlar.ini", "Giris", "bayi_kodu", "120"));

        ProgramKlasoruAyarla(dir);
        // A directory carrying the ini file's name cannot be opened as a file.
        QVERIFY(QDir(dir).mkdir("Klasor.ini"));
        QVERIFY(!IniYaz("Klasor.ini", "Giris", "bayi_kodu", "120"));

        // New files cannot be created in /proc/self.
        ProgramKlasoruAyarla("/proc/self");
        QVERIFY(!IniYaz("Ayarlar.ini", "Giris", "bayi_kodu", "120"));
        // Refused writes only return false; the reporter is called for reads alone.
        QVERIFY(m_bildirimler.isEmpty());
    }

    void boolOku_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("true") << "true" << true;
        // A lone "E" is true while the whole word "Evet" is not, so only exact texts count.
        QTest::newRow("E") << "E" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("False") << "False" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("H") << "H" << false;
        // Non-zero numbers other than 1 and -1 are false, for example 2 and -10.
        QTest::newRow("2") << "2" << false;
        QTest::newRow("-10") << "-10" << false;
        QTest::newRow("Evet") << "Evet" << false;
    }

    void boolOku()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IniBoolOku(text), expected);
    }

    void boolRoundTrip()
    {
        yeniKlasor();
        // true is written as "-1", one of the texts IniBoolOku accepts, so stored flags read back
        // the same.
        QCOMPARE(IniBoolMetni(true), QString("-1"));
        QCOMPARE(IniBoolMetni(false), QString("0"));
        QVERIFY(IniYaz("Ayarlar.ini", "Giris", "local", IniBoolMetni(true)));
        QVERIFY(IniYaz("Ayarlar.ini", "Giris", "PassChk", IniBoolMetni(false)));
        // The default "False" would read as false, so only the stored "-1" can make this pass.
        QVERIFY(IniBoolOku(IniOku("Ayarlar.ini", "Giris", "local", "False")));
        QVERIFY(!IniBoolOku(IniOku("Ayarlar.ini", "Giris", "PassChk", "False")));
    }
};

QTEST_GUILESS_MAIN(TestIniAyarlari)
#include "tst_iniayarlari.moc"
