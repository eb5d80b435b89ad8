// localStorage and sessionStorage as sharing uses them: reads that never throw and fall back,
// writes whose failure (private mode, full storage) is ignored.

export interface ZoneStockage {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

export interface Stockages {
  readonly local?: ZoneStockage;
  readonly session?: ZoneStockage;
}

export function stockagesDuNavigateur(): Stockages {
  const lire = (nom: 'localStorage' | 'sessionStorage'): ZoneStockage | undefined => {
    try {
      return globalThis[nom] ?? undefined;
    } catch {
      return undefined;
    }
  };
  return { local: lire('localStorage'), session: lire('sessionStorage') };
}

export function lireTexte(zone: ZoneStockage | undefined, cle: string): string | null {
  try {
    return zone?.getItem(cle) ?? null;
  } catch {
    return null;
  }
}

export function ecrireTexte(zone: ZoneStockage | undefined, cle: string, valeur: string): void {
  try {
    zone?.setItem(cle, valeur);
  } catch {
    // Ignored: the value stays in memory for this page.
  }
}

export function effacer(zone: ZoneStockage | undefined, cle: string): void {
  try {
    zone?.removeItem(cle);
  } catch {
    // Nothing more to do.
  }
}

/** A JSON list: missing, unreadable or not a list reads as empty. */
export function lireListe(zone: ZoneStockage | undefined, cle: string): unknown[] {
  const texte = lireTexte(zone, cle);
  if (texte === null) return [];
  try {
    const valeur: unknown = JSON.parse(texte);
    return Array.isArray(valeur) ? valeur : [];
  } catch {
    return [];
  }
}

/** A stand-in storage kept in memory, for tests and for browsers that refuse storage. */
export function zoneMemoire(initial: Record<string, string> = {}): ZoneStockage & { contenu: Map<string, string> } {
  const contenu = new Map(Object.entries(initial));
  return {
    contenu,
    getItem: (cle) => contenu.get(cle) ?? null,
    setItem: (cle, valeur) => void contenu.set(cle, String(valeur)),
    removeItem: (cle) => void contenu.delete(cle),
  };
}
