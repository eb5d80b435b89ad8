// The view registry: every view the shell can show, with what frames it. A view of a later
// subsystem is added here with its right; its menu entries go beside the others in menus.ts.
export type IdVue = 'accueil' | 'module';

/** The rights that open administration views; any view may require one. */
export interface DroitsVues {
  readonly peutGererEquipe: boolean;
  readonly peutGererParametres: boolean;
  readonly peutVoirAudit: boolean;
}

export interface DefinitionVue {
  readonly id: IdVue;
  readonly titreDefaut: string;
  readonly barreContextuelle: boolean;
  readonly barreBas: boolean;
  readonly boutonAccueil: boolean;
  /** Only an entry in progress in this view stops a navigation. */
  readonly protegeSaisie: boolean;
  /** The right the connected account needs; such a view never exists on a secondary device. */
  readonly droit?: keyof DroitsVues;
}

export const VUES: readonly DefinitionVue[] = [
  {
    id: 'accueil',
    titreDefaut: 'Tableau de bord',
    barreContextuelle: false,
    barreBas: true,
    boutonAccueil: false,
    protegeSaisie: false,
  },
  {
    id: 'module',
    titreDefaut: 'Module métier',
    barreContextuelle: false,
    barreBas: true,
    boutonAccueil: true,
    protegeSaisie: true,
  },
];

export function definitionVue(id: IdVue): DefinitionVue {
  const vue = VUES.find((v) => v.id === id);
  if (vue === undefined) throw new Error(`vue inconnue : ${id}`);
  return vue;
}

/** A view that needs a right is reachable only with it, and never from a secondary device. */
export function vueAccessible(vue: DefinitionVue, droits: DroitsVues, secondaire: boolean): boolean {
  if (vue.droit === undefined) return true;
  return !secondaire && droits[vue.droit];
}
