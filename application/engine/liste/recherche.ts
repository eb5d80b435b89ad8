// Search text of records: accents and case ignored, every property value searched.

/** Canonical decomposition, combining marks removed, lower case, trimmed. */
export function normaliserRecherche(texte: string): string {
  return texte
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}

// Records are replaced, never changed in place, when they are reloaded: a record's search text
// is computed once and reused between keystrokes.
const textesRecherche = new WeakMap<object, string>();

/** All property values of a record (fields and metadata alike) as one normalised text. */
export function texteRecherche(fiche: Readonly<Record<string, unknown>>): string {
  let texte = textesRecherche.get(fiche);
  if (texte === undefined) {
    texte = normaliserRecherche(Object.values(fiche).map(String).join(' '));
    textesRecherche.set(fiche, texte);
  }
  return texte;
}
