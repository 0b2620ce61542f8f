#pragma once
// A device made current for the test's body, with scene, object-template and component-class registries the
// test fills.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
        : registry(std::make_shared<SceneRegistry>()),
          templates(std::make_shared<TemplateRegistry>()),
          componentTypes(std::make_shared<ComponentTypeRegistry>()),
          device(MakeSettings()),
          scope(device) {}

    // Settings for another device that shares this fixture's registries.
    DeviceSettings MakeSettings() const {
        DeviceSettings s;
        s.name = "engine-test";
        s.scenes = registry;
        s.templates = templates;
        s.componentTypes = componentTypes;
        return s;
    }

    World& world() { return device.GetWorld(); }

    std::shared_ptr<SceneRegistry> registry;
    std::shared_ptr<TemplateRegistry> templates;
    std::shared_ptr<ComponentTypeRegistry> componentTypes;
    Device device;
    DeviceScope scope;
};

// Appends "<name>.<callback>" to a shared list for every callback it receives.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>* sink, std::string label = "R")
        : out(sink), name(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { out->push_back(name + "." + what); }

private:
    std::vector<std::string>* out;
    std::string name;
};
