// Training and help views: the course, the interactive help and the about screen.
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';
import type { TelechargerTitre } from './DialogueTitre';
import { EcranAide } from './EcranAide';
import { EcranAPropos } from './EcranAPropos';
import { EcranFormation } from './EcranFormation';
import { apprenantDuCompte } from './parcours';

function VueAide(p: ProprietesVue) {
  return (
    <EcranAide
      surOuvrirFormation={() => p.naviguer({ vue: 'formation' })}
      surOuvrirModule={(moduleId) => p.basculerFormation(p.modeFormation, moduleId)}
    />
  );
}

/** The help screen, which the header's help button also opens. */
export const VUE_AIDE = 'aide';

/** Help and about exist on every device and for every role. */
export const VUES_AIDE: readonly DefinitionVue[] = [
  definirVue({
    id: VUE_AIDE,
    titreDefaut: 'Aide interactive',
    surSecondaire: true,
    menus: {
      icone: 'aide',
      ordre: 60,
      barreLaterale: { section: 'outils', libelle: 'Aide' },
      tiroir: { section: 'outils', libelle: 'Aide interactive' },
      plus: { section: 'outils', libelle: 'Aide' },
    },
    composant: VueAide,
  }),
  definirVue({
    id: 'apropos',
    titreDefaut: 'À propos',
    surSecondaire: true,
    menus: {
      icone: 'info',
      ordre: 70,
      barreLaterale: { section: 'outils', libelle: 'À propos' },
      tiroir: { section: 'outils', libelle: 'À propos' },
      plus: { section: 'outils', libelle: 'À propos' },
    },
    composant: () => <EcranAPropos />,
  }),
];

/** The course, once the certificate has its PDF downloader (the documents' PDF builder). */
export function creerVueFormation(telechargerTitre: TelechargerTitre): DefinitionVue {
  return definirVue({
    id: 'formation',
    titreDefaut: 'Formation hors ligne',
    surSecondaire: true,
    menus: {
      icone: 'formation',
      ordre: 50,
      barreLaterale: { section: 'outils', libelle: 'Formation' },
      tiroir: { section: 'outils', libelle: 'Formation' },
      plus: { section: 'outils', libelle: 'Formation' },
    },
    composant: function VueFormation(p: ProprietesVue) {
      return (
        <EcranFormation
          apprenant={apprenantDuCompte({
            nom_complet: p.utilisateur.nomComplet,
            identifiant: p.utilisateur.identifiant,
          })}
          surEntrainement={(moduleId) => p.basculerFormation(true, moduleId)}
          telechargerTitre={telechargerTitre}
        />
      );
    },
  });
}
