#pragma once
// The program's forms by class name, so that the scenario runner and the desktop find "Form1"
// or "frmParametri" by name. Each subsystem adds its forms at start-up:
//     registry.add<frmParametri>("frmParametri");
// and the shell names the main window with setMainForm("Form1").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Application;
class Form;

class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<Form>(Application&)>;

    void add(std::string className, Factory factory);
    template <class F>
    void add(std::string className) {
        add(std::move(className), [](Application& app) { return std::make_unique<F>(app); });
    }

    // Without regard to case; nullptr when no form of that name is registered.
    const Factory* find(std::string_view className) const;
    std::vector<std::string> names() const;

    void setMainForm(std::string className) { mainForm_ = std::move(className); }
    const std::string& mainForm() const { return mainForm_; }

private:
    std::vector<std::pair<std::string, Factory>> entries_;
    std::string mainForm_;
};

}  // namespace ui
