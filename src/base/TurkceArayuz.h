#pragma once

class QCoreApplication;

// Qt's own Turkish texts (file dialogs, standard buttons, context menus of edit fields) for the
// running application: the Turkish locale becomes the default and Qt's Turkish catalogue is
// installed. Looked up in Qt's translations folder, then in "translations" beside the program.
// False when no catalogue was found (the standard dialogs then stay in English).
bool TurkceArayuzKur(QCoreApplication& app);
