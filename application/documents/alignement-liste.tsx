// The alignment of the module list's cells: the mode, the targeted cell and the module's layout,
// shared by the "Alignement" tool and the wide list; every change of layout is saved at once.
import { useEffect, useSyncExternalStore, type CSSProperties } from 'react';
import type { Fiche, ModuleDefinition } from '../engine/definitions/types';
import type { PresentationListe, RenduCellule } from '../engine/ecran-module/presentation-liste';
import { BarreAlignement } from './BarreAlignement';
import { MESSAGES_DOCUMENTS } from './messages';
import {
  chargerDisposition,
  cleCellule,
  LIGNE_ENTETE,
  MARGES_ECRAN,
  reinitialiserDisposition,
  resoudreStyle,
  sauvegarderDisposition,
  type CibleAlignement,
  type PorteeAlignement,
  type TableLayout,
} from './disposition-tableau';

export interface EtatAlignement {
  readonly actif: boolean;
  readonly cible: CibleAlignement | null;
  /** Position of the targeted record in the displayed list, from 1. */
  readonly numeroLigne?: number;
  readonly portee: PorteeAlignement;
  readonly disposition: TableLayout;
}

const etats = new Map<string, EtatAlignement>();
const abonnes = new Set<() => void>();

function etatInitial(moduleId: string): EtatAlignement {
  return { actif: false, cible: null, portee: 'cellule', disposition: chargerDisposition(moduleId) };
}

export function lireEtatAlignement(moduleId: string): EtatAlignement {
  let etat = etats.get(moduleId);
  if (!etat) {
    etat = etatInitial(moduleId);
    etats.set(moduleId, etat);
  }
  return etat;
}

function publier(moduleId: string, etat: EtatAlignement): void {
  etats.set(moduleId, etat);
  for (const abonne of abonnes) abonne();
}

function changer(moduleId: string, modification: Partial<EtatAlignement>): void {
  publier(moduleId, { ...lireEtatAlignement(moduleId), ...modification });
}

/** Entering a module: the mode off, nothing targeted, the stored layout read again. */
export function entrerModuleAlignement(moduleId: string): void {
  publier(moduleId, etatInitial(moduleId));
}

function sAbonner(abonne: () => void): () => void {
  abonnes.add(abonne);
  return () => abonnes.delete(abonne);
}

export function useEtatAlignement(moduleId: string): EtatAlignement {
  return useSyncExternalStore(sAbonner, () => lireEtatAlignement(moduleId));
}

/** The tool button: on with nothing targeted, it targets the first displayed record's first column. */
export function basculerAlignement(module: ModuleDefinition, affichees: readonly Fiche[]): void {
  const etat = lireEtatAlignement(module.id);
  if (etat.actif) {
    changer(module.id, { actif: false });
    return;
  }
  const premiere = affichees[0];
  const colonne = module.colonnes[0];
  if (!etat.cible && premiere && colonne !== undefined) {
    changer(module.id, { actif: true, cible: { ligne: premiere.id, cle: colonne }, numeroLigne: 1, portee: 'cellule' });
  } else {
    changer(module.id, { actif: true });
  }
}

function rendu(
  disposition: TableLayout,
  module: ModuleDefinition,
  ligne: string,
  cle: string,
  cible: CibleAlignement | null,
): RenduCellule {
  const type = module.champs.find((c) => c.cle === cle)?.type;
  const style = resoudreStyle(disposition, ligne, cle, type);
  const css: CSSProperties = { textAlign: style.h, verticalAlign: style.v, padding: MARGES_ECRAN[style.pad] };
  return {
    attributs: {
      'data-align-h': style.h,
      'data-align-v': style.v,
      'data-align-pad': style.pad,
      'data-cell-key': cleCellule(ligne, cle),
    },
    style: css,
    choisie: cible !== null && cible.ligne === ligne && cible.cle === cle,
  };
}

/** What the wide list draws and does for the alignment, registered with the shell's views. */
export function usePresentationAlignement(module: ModuleDefinition): PresentationListe {
  const etat = useEtatAlignement(module.id);
  useEffect(() => entrerModuleAlignement(module.id), [module.id]);
  const { actif, cible, disposition } = etat;
  const viser = (nouvelle: CibleAlignement, portee: PorteeAlignement, numeroLigne?: number) =>
    changer(module.id, { actif: true, cible: nouvelle, portee, numeroLigne });
  return {
    modeActif: actif,
    entete: (cle) => ({
      ...rendu(disposition, module, LIGNE_ENTETE, cle, cible),
      titre: actif ? MESSAGES_DOCUMENTS.enteteAligner : MESSAGES_DOCUMENTS.enteteTrierOuAligner,
    }),
    cellule: (fiche, cle) => rendu(disposition, module, fiche.id, cle, cible),
    surClicEntete: (cle) => {
      if (!actif) return false;
      viser({ ligne: LIGNE_ENTETE, cle }, 'colonne');
      return true;
    },
    surDoubleClicEntete: (cle) => viser({ ligne: LIGNE_ENTETE, cle }, 'colonne'),
    surClicCellule: (fiche, cle, numero) => {
      if (actif) viser({ ligne: fiche.id, cle }, 'cellule', numero);
    },
    surDoubleClicCellule: (fiche, cle, numero) => viser({ ligne: fiche.id, cle }, 'cellule', numero),
    barre: (
      <BarreAlignement
        module={module}
        disposition={disposition}
        cible={cible}
        numeroLigne={etat.numeroLigne}
        portee={etat.portee}
        surPortee={(portee) => changer(module.id, { portee })}
        surDisposition={(d) => changer(module.id, { disposition: sauvegarderDisposition(module.id, d) })}
        surReinitialiser={() => changer(module.id, { disposition: reinitialiserDisposition(module.id) })}
      />
    ),
  };
}
