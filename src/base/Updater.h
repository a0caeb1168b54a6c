#pragma once
#include <memory>

// The program update component as the program uses it: is a newer version available, and run
// the update wizard. The installed implementation is replaced when an update address exists.
class Updater {
public:
    virtual ~Updater() = default;
    virtual bool yeniVersiyonVar() = 0;
    // Runs the wizard; true when the program was replaced and must end.
    virtual bool sihirbaziCalistir() = 0;

    static Updater& current();
    static void set(std::unique_ptr<Updater> updater);
};
