// Search ignores accents and case: "eau" finds "Eau" and "Réseau". Each record's
// searchable text is built once and kept beside the record object, so a keystroke only
// compares texts.

export function normaliserRecherche(texte: string): string {
  return texte
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}

const textesRecherchables = new WeakMap<object, string>();

/** Every property value of the record (fields and metadata), as text, joined by spaces, normalised. */
export function texteRecherchable(enregistrement: Record<string, unknown>): string {
  let texte = textesRecherchables.get(enregistrement);
  if (texte === undefined) {
    texte = normaliserRecherche(
      Object.values(enregistrement)
        .map((v) => String(v))
        .join(' '),
    );
    textesRecherchables.set(enregistrement, texte);
  }
  return texte;
}
