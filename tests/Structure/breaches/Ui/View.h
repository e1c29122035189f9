#pragma once

#include <QLabel>

#include "App/Shell.h"
#include "Core/Plain.h"
