#include "App/StatusItem/StatusItemHost.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

bool StatusItemHost::showsLabel(const QString& currentDesktop)
{
    // Only the session's own desktop counts: others name GNOME after themselves for its settings.
    static const QStringList labelShowing {u"GNOME"_s, u"GNOME-Classic"_s, u"ubuntu"_s, u"Unity"_s};
    const QString own = currentDesktop.section(u':', 0, 0).trimmed();
    return labelShowing.contains(own, Qt::CaseInsensitive);
}

bool StatusItemHost::currentShowsLabel()
{
    return showsLabel(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}
