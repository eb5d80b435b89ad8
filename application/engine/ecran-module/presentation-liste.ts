// How another subsystem draws the cells of the wide list (alignment, margins, a targeting mode
// with its bar), given as data by the shell's registry. The engine only applies what it answers.
import type { CSSProperties, ReactNode } from 'react';
import type { Fiche, ModuleDefinition } from '../definitions/types';

export interface RenduCellule {
  /** Attributes of the cell (`data-…`). */
  readonly attributs: Readonly<Record<string, string>>;
  readonly style: CSSProperties;
  /** Outlined as the cell being worked on. */
  readonly choisie: boolean;
}

export interface PresentationListe {
  /** While on, the wide list is shown on phones too and clicks target cells instead of sorting. */
  readonly modeActif: boolean;
  entete(cle: string): RenduCellule & { readonly titre: string };
  cellule(fiche: Fiche, cle: string): RenduCellule;
  /** A single click on a heading; true when it was taken (no sorting then). */
  surClicEntete(cle: string): boolean;
  surDoubleClicEntete(cle: string): void;
  /** A single click on a body cell; `numero` counts from 1 in the displayed order. */
  surClicCellule(fiche: Fiche, cle: string, numero: number): void;
  surDoubleClicCellule(fiche: Fiche, cle: string, numero: number): void;
  /** Drawn above the list while the mode is on. */
  readonly barre: ReactNode;
}

/** A hook called by the list view on every render, for the module and its displayed records. */
export type UsePresentationListe = (module: ModuleDefinition, affichees: readonly Fiche[]) => PresentationListe | null;

export const sansPresentation: UsePresentationListe = () => null;
