#pragma once

#include "Core/State/AppModel.h"

#include "PanelFixture.h"
#include "SampleService.h"

#include <QTest>

#include <memory>

// The sample service frozen at one moment and a model that has loaded from it: the real tournament
// behind the gallery renders.
class GalleryTournament {
public:
    // Starts the service at `instant` and loads; false when either fails within 20 s.
    bool load(const QString& instant)
    {
        m_service = std::make_unique<SampleService>(QStringList {QStringLiteral("--frozen"), instant});
        if (!m_service->start())
            return false;
        m_fixture = std::make_unique<PanelFixture>(m_service->baseUrl());
        m_model = &m_fixture->makeModel();
        m_model->refresh();
        return QTest::qWaitFor(
            [this] { return !m_model->isLoading() && !m_model->standings().isEmpty(); }, 20000);
    }

    AppModel& model() const { return *m_model; }

private:
    std::unique_ptr<SampleService> m_service;
    std::unique_ptr<PanelFixture> m_fixture;
    AppModel* m_model = nullptr;
};
