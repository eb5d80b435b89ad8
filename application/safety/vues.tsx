// The safety subsystem's view: the audit journal.
import { useBase } from '../engine/useBase';
import { definirVue, type DefinitionVue } from '../interface/vue';
import { EcranJournal } from './EcranJournal';
import { VUE_JOURNAL } from './journal-ecran';

function VueJournal() {
  const base = useBase();
  return base === undefined ? null : <EcranJournal base={base} />;
}

export const VUES_SURETE: readonly DefinitionVue[] = [
  definirVue({
    id: VUE_JOURNAL.id,
    titreDefaut: VUE_JOURNAL.titreDefaut,
    autorisee: (droits) => droits[VUE_JOURNAL.droit],
    menus: {
      icone: VUE_JOURNAL.menus.tiroir.icone,
      ordre: 30,
      barreLaterale: { section: 'outils', libelle: VUE_JOURNAL.menus.lateral.libelle },
      tiroir: { section: 'outils', libelle: VUE_JOURNAL.menus.tiroir.libelle },
      plus: { section: 'outils', libelle: VUE_JOURNAL.menus.plus.libelle },
    },
    composant: VueJournal,
  }),
];
