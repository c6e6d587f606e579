// Recipes: written, read strictly, and drawn again exactly.
