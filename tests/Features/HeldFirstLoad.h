#pragma once

#include "LoopbackService.h"
#include "PanelFixture.h"

// A model with an empty cache over a service that holds its answers: its first load, once started,
// stays on its way until the end, when the service drops the held requests and the load fails.
struct HeldFirstLoad {
    LoopbackService service;
    PanelFixture fixture {service.url()};
    AppModel& model = fixture.makeModel();

    explicit HeldFirstLoad(bool start = true)
    {
        service.holdRequests();
        if (start)
            startHeldLoad(model, service);
    }
    ~HeldFirstLoad() { finishHeldLoad(model, service); }
};
