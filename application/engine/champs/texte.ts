// Small text helpers shared by labels, headers and titles.

/** Trim, then upper-case the first character. */
export function capitaliser(texte: string): string {
  const propre = texte.trim();
  return propre.charAt(0).toUpperCase() + propre.slice(1);
}

const LARGEURS: ReadonlyArray<readonly [string, number]> = [
  ['MW@#%', 0.92],
  ['ABCDEFGHIJKLNOPQRSTUVXYZÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ', 0.68],
  ['mw', 0.78],
  ["il1!.,;:'’|()[]{} ", 0.32],
  ['frtj-/', 0.42],
];

/** Estimated width of a text in em, to decide whether a field fits half a row. */
export function largeurEm(texte: string): number {
  let total = 0;
  for (const caractere of texte) {
    total += LARGEURS.find(([groupe]) => groupe.includes(caractere))?.[1] ?? 0.56;
  }
  return Math.round(total * 100) / 100;
}
