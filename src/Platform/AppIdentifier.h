#pragma once

#include <QString>

// The program's reverse-DNS identifier: the name of its desktop entry and of its software-centre metainfo.
inline const QString appIdentifier = QStringLiteral("com.brantolle.vornhelm");
