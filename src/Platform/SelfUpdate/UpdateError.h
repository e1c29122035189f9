#pragma once

#include <QString>

// Why an update step failed, in words for the user.
struct UpdateError {
    QString description;
};
