#pragma once

// Makes the compiled-in pictures and icons (":/resim/…") available; safe to call repeatedly.
void KaynaklariYukle();
