#pragma once

#include <QString>

// The program's reverse-DNS identifier: the name of its desktop entry, of its software-centre metainfo
// and of its instance on the session bus.
inline const QString appIdentifier = QStringLiteral("com.brantolle.vornhelm");
