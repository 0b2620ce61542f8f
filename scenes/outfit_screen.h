#pragma once
// The outfit screen as the editor holds it: one list of rows per outfit part (uniform, head, goggles,
// helmet top, mask, hood), an on/off switch beside each part that can be off, the soldier tagged "Player"
// that the choices dress at once, and the way back to the menu.

class TemplateRegistry;

namespace outfit_screen {
inline constexpr const char* SCENE = "OutfitMenu";
inline constexpr const char* ROW = "InventoryButton";
inline constexpr int ROWS_PER_PART = 4;

void AddTemplates(TemplateRegistry& templates);
void Build();
}  // namespace outfit_screen
