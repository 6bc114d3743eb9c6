// Qt's own Japanese texts, so that the platform dialogs (files, fonts,
// colours, printing, page setup) speak the program's language whatever the
// user's locale is: the program's own texts are Japanese anyway.
#pragma once

class QCoreApplication;
class QTranslator;

namespace mzrw::app {

// Installs qtbase_ja from Qt's translations folder. The translator belongs
// to `application`; nullptr when the translation is not installed, and the
// dialogs then stay in English.
QTranslator* installQtTranslations(QCoreApplication& application);

}  // namespace mzrw::app
