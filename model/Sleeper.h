#pragma once
// A pause of the handler that keeps the window alive; all that waiting for a lock needs.
namespace tallyhawk {

class Sleeper {
  public:
    virtual ~Sleeper() = default;
    // The window stays alive but runs no other handler meanwhile.
    virtual void Sleep(int ms) = 0;
};

}  // namespace tallyhawk
