#pragma once

#include <QWidget>

#include "Core/Model.h"
#include "Ui/View.h"
