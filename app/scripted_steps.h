#pragma once
// The timed steps of a scripted multi-device run: each at a simulated second, on one device, with what a
// player does then. A step that could not be done, or whose time never came, is a failure of the run.

#include <functional>
#include <string>
#include <vector>

class ScriptedSteps {
public:
    struct Step {
        double at;  // seconds of simulated time
        int device;
        std::string what;
        std::function<bool()> act;  // false: the player could not do it
        bool done = false;
    };

    void At(double at, int device, std::string what, std::function<bool()> act) {
        steps.push_back({at, device, std::move(what), std::move(act)});
    }

    // Does each step whose time has come, once: `announce(step)` first, then `run(step)`, which returns
    // whether it could be done. `name(device)` names the player in the failures.
    template <typename Announce, typename Run, typename Name>
    void RunDue(double now, Announce&& announce, Run&& run, Name&& name, std::vector<std::string>& failures) {
        for (Step& step : steps) {
            if (step.done || now + 1e-9 < step.at) continue;
            step.done = true;
            announce(step);
            if (!run(step)) failures.push_back(std::string(name(step.device)) + " could not: " + step.what);
        }
    }

    // The steps whose time never came, as failures.
    template <typename Name>
    void ReportNeverDone(Name&& name, std::vector<std::string>& failures) const {
        for (const Step& step : steps) {
            if (!step.done)
                failures.push_back(std::string(name(step.device)) + " never got to: " + step.what);
        }
    }

private:
    std::vector<Step> steps;
};
