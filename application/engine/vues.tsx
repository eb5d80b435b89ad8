// The record engine's view: the module screen of the current module.
import { ACTIONS_FICHE_MOTEUR, type ActionFiche } from './ecran-module/actions-fiche';
import { EcranModule, type PartageEcranModule } from './ecran-module/EcranModule';
import type { UsePresentationListe } from './ecran-module/presentation-liste';
import type { OutilListe } from './ecran-module/outils-liste';
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';

/** What the shell may add to the module screen beyond the record actions. */
export interface OptionsVuesMoteur {
  /** The list header's tools (CSV, orientation, alignment, previews...), in the shell's list. */
  readonly outilsListe?: readonly OutilListe[];
  /** How the wide list draws its cells (the documents' alignment), from the shell's list. */
  readonly presentationListe?: UsePresentationListe;
  /**
   * A hook giving the screen, on a secondary device, the snapshot's tables and the Mutation sender,
   * and where training is offered the way to start it. Called on every render of the view.
   */
  readonly usePartage?: (
    p: ProprietesVue,
  ) => Pick<PartageEcranModule, 'tablesExternes' | 'envoyerMutation' | 'surDemarrerFormation'>;
}

/** By default the shell's own: the snapshot's tables and sender on a secondary device, its training switch. */
const partageDeLaCoque = (
  p: ProprietesVue,
): Pick<PartageEcranModule, 'tablesExternes' | 'envoyerMutation' | 'surDemarrerFormation'> => ({
  tablesExternes: p.tablesExternes as PartageEcranModule['tablesExternes'],
  envoyerMutation: p.envoyerMutation as PartageEcranModule['envoyerMutation'],
  surDemarrerFormation: () => p.basculerFormation(true, p.moduleCourant),
});

function vueModule(
  actions: readonly ActionFiche[],
  { outilsListe, presentationListe, usePartage = partageDeLaCoque }: OptionsVuesMoteur,
) {
  return function VueModule(p: ProprietesVue) {
    const partage = usePartage(p);
    return (
      <EcranModule
        moduleId={p.moduleCourant}
        utilisateur={p.utilisateur.identifiant}
        droits={p.droits}
        devise={p.structure.devise}
        structure={p.structure}
        modeFormation={p.modeFormation}
        classeEcran={p.classe}
        surDonneesChangees={p.surDonneesChangees}
        surModificationsEnCours={p.surModificationsEnCours}
        surVueChangee={p.surSousVueChangee}
        actions={actions}
        outilsListe={outilsListe}
        presentationListe={presentationListe}
        {...partage}
        surOuvrirVue={(vue, parametres) => p.naviguer({ vue, parametres })}
      />
    );
  };
}

/** The engine's views, with the record actions of every subsystem (the shell's list) and its list tools. */
export function creerVuesMoteur(
  actions: readonly ActionFiche[] = ACTIONS_FICHE_MOTEUR,
  options: OptionsVuesMoteur = {},
): DefinitionVue[] {
  return [
    definirVue({
      id: 'module',
      titreDefaut: 'Module métier',
      barreContextuelle: false,
      barreBas: true,
      protegeSaisie: true,
      surSecondaire: true,
      composant: vueModule(actions, options),
    }),
  ];
}
