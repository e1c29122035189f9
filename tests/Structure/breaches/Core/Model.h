#pragma once

#include <QLabel>
#include <QObject>
#include <QtWidgets/QWidget>

#include "App/Shell.h"
#include "Core/Plain.h"
#include "Ui/View.h"
