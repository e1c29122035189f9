#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The program's icon as desktop services take it: its name once the hicolor theme holds it (where an
// install puts it, and where every theme lookup ends), else the picture shipped beside the executable
// (share/icons/… in the build tree as in a bundle) as a file URI.
class ApplicationIcon {
public:
    static constexpr QStringView name = u"brantolle";

    // `iconFolders` hold themes (…/share/icons, ~/.icons); `bundledFile` is the shipped picture. The name
    // when neither holds the icon, as the best a service can be given.
    static QString forServices(const QStringList& iconFolders, const QString& bundledFile);
    // For the running program: the XDG data folders' icons and ~/.icons, and the picture beside bin/.
    static QString current();
};
