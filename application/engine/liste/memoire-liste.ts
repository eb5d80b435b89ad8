// Where each module's list was left (search, filter, sort, scroll), kept for the life of
// the page so that coming back to a module finds it as it was. Never stored.
import type { ModuleDefinition, SensTri } from '../definitions/types';
import { TOUS_STATUTS } from '../liste';

export interface EtatListeMemorise {
  recherche: string;
  filtreStatut: string;
  triColonne?: string;
  triSens: SensTri;
  scrollY: number;
}

const memoire = new Map<string, EtatListeMemorise>();

export function memoriserEtatListe(moduleId: string, etat: EtatListeMemorise): void {
  memoire.set(moduleId, { ...etat });
}

/** The state a module's list starts from: the remembered one, else the module's defaults. */
export function etatListeInitial(module: ModuleDefinition): EtatListeMemorise {
  const memorise = memoire.get(module.id);
  return {
    recherche: memorise?.recherche ?? '',
    filtreStatut: memorise?.filtreStatut ?? TOUS_STATUTS,
    triColonne: memorise ? memorise.triColonne : module.triDefaut?.colonne,
    triSens: memorise?.triSens ?? module.triDefaut?.sens ?? 'desc',
    scrollY: memorise?.scrollY ?? 0,
  };
}

/** Forgets every module's list state (a new page starts empty; tests start clean). */
export function oublierEtatsListes(): void {
  memoire.clear();
}
