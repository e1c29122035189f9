#include "Core/Navigation/PanelRoute.h"

#include <QHashFunctions>

size_t qHash(const PanelRoute& route, size_t seed) noexcept
{
    // The case's index first, then the payload of the three cases that carry one.
    const int index = static_cast<int>(route.kind());
    if (route.kind() == PanelRoute::Kind::settings)
        return qHashMulti(seed, index);
    return qHashMulti(seed, index, route.identifier());
}
