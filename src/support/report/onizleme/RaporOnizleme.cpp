/*
 * Shows a report in Qt's print preview window, exported with C linkage so the report code can find
 * it by its unmangled name after loading the module. The printer receives the report's layout
 * before the window exists. paintRequested calls the report's painter whenever the preview needs
 * the pages again, and an added toolbar action writes the PDF.
 */
#include "RaporOnizleme.h"

#include <QAction>
#include <QFileDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

extern "C" Q_DECL_EXPORT void veltraRaporOnizle(const RaporOnizlemeIstegi* istek, QWidget* parent)
{
    QPrinter yazici(QPrinter::HighResolution);
    istek->duzen(&yazici);
    yazici.setDocName(istek->baslik);
    QPrintPreviewDialog pencere(&yazici, parent);
    pencere.setObjectName(QStringLiteral("frmRaporOnizleme"));
    pencere.setWindowTitle(istek->baslik);
    QObject::connect(&pencere, &QPrintPreviewDialog::paintRequested, &pencere, [istek](QPrinter* p) {
        QPainter boyaci(p);
        istek->ciz(p, boyaci);
    });
    // The built-in tool bar has print, zoom, page set-up and page navigation; PDF export joins it.
    if (QToolBar* arac = pencere.findChild<QToolBar*>()) {
        QAction* pdf = arac->addAction(QStringLiteral("PDF'e Aktar"));
        pdf->setObjectName(QStringLiteral("actPdfAktar"));
        QObject::connect(pdf, &QAction::triggered, &pencere, [&pencere, istek] {
            QString yol = QFileDialog::getSaveFileName(&pencere, QStringLiteral("PDF olarak kaydet"),
                                                       istek->baslik + QStringLiteral(".pdf"),
                                                       QStringLiteral("PDF (*.pdf)"));
            if (yol.isEmpty())
                return;
            // Adds the extension when the user typed a name without it, so "fatura" becomes
            // "fatura.pdf".
            if (!yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                yol += QStringLiteral(".pdf");
            QString hata;
            if (!istek->pdf(yol, &hata))
                istek->hataGoster(QStringLiteral("PDF yazılamadı: ") + hata);
        });
    }
    pencere.resize(1000, 700);
    pencere.exec();
}
