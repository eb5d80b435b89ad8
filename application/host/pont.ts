// The host's command bridge as the page sees it: present only inside the desktop window.

export interface PontHote {
  invoke(commande: string, args?: Record<string, unknown>): Promise<unknown>;
}

/** Global names under which the host publishes its bridge (public first, then internal). */
export const NOM_PONT_PUBLIC = 'korvexHote';
export const NOM_PONT_INTERNE = '__korvexHoteInterne';

function offreInvoke(objet: unknown): objet is PontHote {
  return typeof objet === 'object' && objet !== null && typeof (objet as { invoke?: unknown }).invoke === 'function';
}

/** The bridge object, read at once: the public one when it offers invoke, else the internal one. */
export function lirePont(): PontHote | undefined {
  const portee = globalThis as Record<string, unknown>;
  const publique = portee[NOM_PONT_PUBLIC];
  if (offreInvoke(publique)) return publique;
  const interne = portee[NOM_PONT_INTERNE];
  if (offreInvoke(interne)) return interne;
  return undefined;
}

export async function trouverPont(): Promise<PontHote | undefined> {
  return lirePont();
}

/** A bridge means the page runs in the host window, on the principal device. */
export async function hotePresent(): Promise<boolean> {
  return lirePont() !== undefined;
}
