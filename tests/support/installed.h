#pragma once
// Puts an object into one slot of gScreen or gDevices for the life of the
// guard, and the previous occupant back afterwards, also when the test fails:
//   sim::CardSim card;
//   test::Installed installed(gDevices.deviceChannel, card);

namespace qv::test {

template <class Slot>
class Installed {
public:
    template <class T>
    Installed(Slot*& slot, T& object) : slot_(slot), previous_(slot) {
        slot_ = &object;
    }
    ~Installed() { slot_ = previous_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    Slot*& slot_;
    Slot* previous_;
};

template <class Slot, class T>
Installed(Slot*&, T&) -> Installed<Slot>;

}  // namespace qv::test
