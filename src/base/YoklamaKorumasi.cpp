/*
 * Implements the poll guards: a modal check that joins the program's own modal depth with Qt's
 * active modal widget, and clamps for timer intervals.
 */
#include "base/YoklamaKorumasi.h"

#include "base/Dialogs.h"

#include <QApplication>
#include <algorithm>
#include <limits>

namespace YoklamaKorumasi {

bool modalPencereAcik()
{
    if (ModalDerinligi() > 0)
        return true;
    // The cast keeps an application without widgets from calling QApplication.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget();
}

bool modalGoster(const std::function<void()>& goster)
{
    if (modalPencereAcik())
        return false;
    goster();
    return true;
}

int aralik(qint64 ms, int tabanMs)
{
    const qint64 taban = qMax(1, tabanMs);
    const qint64 enCok = std::numeric_limits<int>::max();
    return int(std::clamp<qint64>(ms, taban, enCok));
}

int saniyeAraligi(qint64 saniye, int tabanMs)
{
    // Clamp before multiplying so a huge setting cannot overflow.
    const qint64 s = std::clamp<qint64>(saniye, 0, std::numeric_limits<int>::max() / 1000 + 1);
    // For example, 30 seconds with tabanMs 1000 gives 30000; 0 or a negative value gives tabanMs.
    return aralik(s * 1000, tabanMs);
}

} // namespace YoklamaKorumasi
