// uProdutosJanelas: registers the product windows under the class names of the main menu.
#pragma once

// The transformation and production windows first show the stock place chooser; a cancelled choice opens nothing.
void RegistraJanelasProdutos();
