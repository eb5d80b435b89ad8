// The dashboard's indicator cards, as data: the totals on every device, and on a secondary
// device whether the principal answers.
import { formatMonnaie } from '../engine/champs/nombres';
import { MODULES } from '../engine/definitions';
import { TEXTES_CARTES_ACCUEIL as T } from './messages';

export interface CarteAccueil {
  readonly cle: string;
  readonly libelle: string;
  readonly valeur: string | number;
  readonly testId?: string;
  /** A state rather than a figure: drawn smaller, coloured by `etat`. */
  readonly etat?: 'ok' | 'alerte';
  /** The view the card opens when pressed, and what a screen reader hears it leads to. */
  readonly vue?: string;
  readonly indication?: string;
}

export interface FaitsAccueil {
  readonly compteurs: Readonly<Record<string, number>>;
  /** Present on a secondary device only. */
  readonly collaborateur?: { readonly enLigne: boolean };
  /** Report figures by card key; a card whose figure is absent is not shown. */
  readonly totaux?: Readonly<Record<string, number>>;
  readonly devise?: string;
}

export function totalFiches(compteurs: Readonly<Record<string, number>>): number {
  return MODULES.reduce((somme, m) => somme + (compteurs[m.id] ?? 0), 0);
}

interface DefinitionCarte {
  readonly cle: string;
  readonly testId?: string;
  readonly vue?: string;
  readonly indication?: string;
  carte(faits: FaitsAccueil): Omit<CarteAccueil, 'cle' | 'testId' | 'vue' | 'indication'> | null;
}

const CARTES: readonly DefinitionCarte[] = [
  { cle: 'total', testId: 'kpi-total-fiches', carte: (f) => ({ libelle: T.total, valeur: totalFiches(f.compteurs) }) },
  { cle: 'modules', carte: () => ({ libelle: T.modules, valeur: MODULES.length }) },
  {
    cle: 'collaborateur',
    testId: 'kpi-mode-collaborateur',
    carte: (f) =>
      f.collaborateur === undefined
        ? null
        : {
            libelle: T.collaborateur,
            valeur: f.collaborateur.enLigne ? T.synchronise : T.horsLigne,
            etat: f.collaborateur.enLigne ? 'ok' : 'alerte',
          },
  },
  {
    cle: 'resteAEncaisser',
    testId: 'kpi-reste-a-encaisser',
    vue: 'rapports',
    indication: T.voirRapports,
    carte: (f) =>
      f.totaux?.resteAEncaisser === undefined
        ? null
        : { libelle: T.resteAEncaisser, valeur: formatMonnaie(f.totaux.resteAEncaisser, f.devise) },
  },
];

/** The cards this device shows, in order. */
export function cartesAccueil(faits: FaitsAccueil): CarteAccueil[] {
  return CARTES.flatMap((d) => {
    const carte = d.carte(faits);
    if (carte === null) return [];
    const ouvre = d.vue ? { vue: d.vue, ...(d.indication ? { indication: d.indication } : {}) } : {};
    return [{ cle: d.cle, ...(d.testId ? { testId: d.testId } : {}), ...ouvre, ...carte }];
  });
}
