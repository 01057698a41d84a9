// SPDX-License-Identifier: MIT
#include "platform/sdl2/sdl_controllers.h"

// Maps the face, shoulder, Back, Start and d-pad buttons; the stick clicks, guide and any other
// SDL button return false and leave `out` as it was.
bool padButtonFor(int sdlButton, PadButton& out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::Right; return true;
    default: return false;
  }
}

// Returns true for every controller event, even those that yield no message, so the caller never
// passes them on to the keyboard and mouse translator; input_ keys everything by joystick instance
// id.
bool SdlControllers::handle(const SDL_Event& event, uint32_t nowMs, std::deque<Message>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; the later events name the joystick's instance id.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      for (const Open& o : open_) {
        if (o.id == id) {  // reported twice (present at start-up): keep the first
          SDL_GameControllerClose(controller);
          return true;
        }
      }
      open_.push_back({id, controller});
      input_.added(id);
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // A removal for a controller never opened here still reaches input_.removed along with
      // `out`.
      for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->id != event.cdevice.which) continue;
        SDL_GameControllerClose(it->controller);
        open_.erase(it);
        break;
      }
      input_.removed(event.cdevice.which, nowMs, out);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton button;
      // A button outside padButtonFor's set is still taken, with no message.
      if (padButtonFor(event.cbutton.button, button))
        input_.button(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN, nowMs,
                      out);
      return true;
    }
    // Only the left stick's two axes go on; the right stick and triggers are taken without a
    // message.
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        input_.axis(event.caxis.which, PadAxis::LeftX, event.caxis.value, nowMs, out);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        input_.axis(event.caxis.which, PadAxis::LeftY, event.caxis.value, nowMs, out);
      return true;
    // A remap is taken with no message.
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    default: return false;
  }
}

// Closes every controller without telling input_, so its state for them stays as it was.
void SdlControllers::closeAll() {
  for (const Open& o : open_) SDL_GameControllerClose(o.controller);
  open_.clear();
}
