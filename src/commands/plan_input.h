// Small steps the plan commands share when they hand inputs to the plan view.
#pragma once

#include <utility>

#include "commands/input_event.h"
#include "platform/types.h"

class CRInput;

// Puts the input on the active plan view; deletes it when there is no view to take it.
void vSetViewInput(CRInput* pInput);
// Whether a plan view is active to take an input.
bool bHasInputView();
// The step opening that asks for the next value: builds an input of type
// TInput from the arguments and puts it on the active plan view. Without a
// view nothing is built, since building an input already touches the cursor,
// the marker and the command bar.
template <class TInput, class... TArgs>
void vAskInput(TArgs&&... args) {
  if (bHasInputView()) vSetViewInput(new TInput(std::forward<TArgs>(args)...));
}
// The same for an input wrapped in a decorator (the function button, the
// execute key), which owns the input it wraps.
template <class TDecorator, class TInput, class... TArgs>
void vAskDecorated(TArgs&&... args) {
  if (bHasInputView()) vSetViewInput(new TDecorator(new TInput(std::forward<TArgs>(args)...)));
}
// The commonest opening: a point clicked, snapped or typed (lengths relative
// to the insertion point), asked for with the prompt.
void vAskPoint(UINT nPrompt);
// The event brings a point: clicked, snapped or typed.
bool bCarriesPoint(const CRInputEvent& ev);
