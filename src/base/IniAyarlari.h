#pragma once

#include <QString>
#include <functional>

// Settings files beside the executable (Ayarlar.ini). Windows-style semantics: sections and keys
// are matched without regard to case; values are UTF-8 text.

// Reads one value. A missing file gives the default; a file that exists but cannot be read or
// parsed is reported ("Ini dosyadan okunamadı", title "Hata") and gives an empty text.
QString IniOku(const QString& fileName, const QString& section, const QString& key,
               const QString& defaultValue);

// Writes one value; false on any failure (the file is then left as it was), never a message.
bool IniYaz(const QString& fileName, const QString& section, const QString& key,
            const QString& value);

// Settings files hold enciphered credentials: only their owner may read or write them. Creates
// the file owner-only when it is missing (never readable by others, not even for a moment) and
// takes group and other rights away from an existing one; false when that fails.
bool DosyaSahibineOzel(const QString& path);

// Replaces the reporter that IniOku uses for an unreadable file; an empty function restores the
// default (a plain critical message box when a widget application runs in this thread, else a
// warning in the log).
void IniHataBildiriciAyarla(std::function<void(const QString& title, const QString& text)> reporter);

// Booleans are stored as "-1" (true) and "0" (false); older files hold "True"/"False" or "E".
bool IniBoolOku(const QString& value);
QString IniBoolMetni(bool value);

// The folder that holds the settings files: the executable's folder unless overridden (tests,
// the provisioning tool). An empty text removes the override.
QString ProgramKlasoru();
void ProgramKlasoruAyarla(const QString& folder);
