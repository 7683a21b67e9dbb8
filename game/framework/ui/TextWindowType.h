#pragma once
// The buttons of a text dialog (also used by the picture dialogs).
enum class TextWindowType : int { ButtonOK = 0, ButtonYesAndNo = 1 };
