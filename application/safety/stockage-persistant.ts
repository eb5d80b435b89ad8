// Stored data the web engine may not evict to make room: asked for at the principal's start,
// shown in the settings.
export type EtatStockage = 'accorde' | 'refuse' | 'inconnu';

type GestionStockage = Partial<Pick<StorageManager, 'persist' | 'persisted'>>;

const gestion = (): GestionStockage | undefined =>
  (globalThis.navigator as Navigator | undefined)?.storage as GestionStockage | undefined;

async function etat(appel: (() => Promise<boolean>) | undefined): Promise<EtatStockage> {
  if (appel === undefined) return 'inconnu';
  try {
    return (await appel()) ? 'accorde' : 'refuse';
  } catch {
    return 'inconnu';
  }
}

export function demanderStockagePersistant(g: GestionStockage | undefined = gestion()): Promise<EtatStockage> {
  return etat(g?.persist?.bind(g));
}

export function lireStockagePersistant(g: GestionStockage | undefined = gestion()): Promise<EtatStockage> {
  return etat(g?.persisted?.bind(g));
}
