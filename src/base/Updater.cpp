#include "Updater.h"

namespace {

// Without an update address there is nothing newer to find.
class GuncellemeYok : public Updater {
public:
    bool yeniVersiyonVar() override { return false; }
    bool sihirbaziCalistir() override { return false; }
};

std::unique_ptr<Updater>& slot()
{
    static std::unique_ptr<Updater> u = std::make_unique<GuncellemeYok>();
    return u;
}

} // namespace

Updater& Updater::current()
{
    return *slot();
}

void Updater::set(std::unique_ptr<Updater> updater)
{
    slot() = updater ? std::move(updater) : std::make_unique<GuncellemeYok>();
}
