// The view registry: the views the shell can show, found by id, and the menu entries built
// from their data for the current rights and device.
import { vueAccessible, type DefinitionVue, type DroitsVue, type SectionMenu } from '../interface/vue';

export interface RegistreVues {
  readonly vues: readonly DefinitionVue[];
  vue(id: string): DefinitionVue | undefined;
}

export function creerRegistre(vues: readonly DefinitionVue[]): RegistreVues {
  const parId = new Map<string, DefinitionVue>();
  for (const v of vues) {
    if (parId.has(v.id)) throw new Error(`vue enregistrée deux fois : ${v.id}`);
    parId.set(v.id, v);
  }
  return { vues, vue: (id) => parId.get(id) };
}

export type Menu = 'barreLaterale' | 'tiroir' | 'plus' | 'enTete';

export interface EntreeMenu {
  readonly vue: string;
  readonly libelle: string;
  readonly icone: string;
}

function libelleDans(vue: DefinitionVue, menu: Menu, section?: SectionMenu): string | undefined {
  const menus = vue.menus;
  if (menus === undefined) return undefined;
  if (menu === 'enTete') return menus.enTete;
  const entree = menus[menu];
  return entree !== undefined && (section === undefined || entree.section === section) ? entree.libelle : undefined;
}

/** The entries of one menu (and section), in their order, for what the account may open. */
export function entreesMenu(
  registre: RegistreVues,
  menu: Menu,
  droits: DroitsVue,
  secondaire: boolean,
  section?: SectionMenu,
): EntreeMenu[] {
  return registre.vues
    .filter((v) => libelleDans(v, menu, section) !== undefined && vueAccessible(v, droits, secondaire))
    .sort((a, b) => (a.menus?.ordre ?? 0) - (b.menus?.ordre ?? 0))
    .map((v) => ({ vue: v.id, libelle: libelleDans(v, menu, section) as string, icone: v.menus?.icone ?? '' }));
}
