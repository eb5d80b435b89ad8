// localStorage as documents use it: best effort, never throwing.

/** A store of texts: localStorage in the page, any stand-in in tests. */
export type MagasinTextes = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export function magasinParDefaut(): MagasinTextes | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    // Storage refused by the engine (privacy settings): documents fall back to the defaults.
    return undefined;
  }
}

export function lireJson(cle: string, magasin: MagasinTextes | undefined = magasinParDefaut()): unknown {
  try {
    const texte = magasin?.getItem(cle);
    return texte === null || texte === undefined ? undefined : JSON.parse(texte);
  } catch {
    return undefined;
  }
}

export function ecrireJson(
  cle: string,
  valeur: unknown,
  magasin: MagasinTextes | undefined = magasinParDefaut(),
): void {
  try {
    magasin?.setItem(cle, JSON.stringify(valeur));
  } catch {
    // A failed write only loses the preference at the next start.
  }
}

export function effacer(cle: string, magasin: MagasinTextes | undefined = magasinParDefaut()): void {
  try {
    magasin?.removeItem(cle);
  } catch {
    // Same as a failed write.
  }
}
