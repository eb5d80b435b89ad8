// The shell's own view: the dashboard.
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';
import { useContexteCoque } from './contexte-coque';
import { VUE_ACCUEIL } from './navigation';
import { TableauDeBord } from './TableauDeBord';
import { AvisSauvegardeAuto } from '../safety/AvisSauvegardeAuto';

function VueTableauDeBord(p: ProprietesVue) {
  const coque = useContexteCoque();
  return (
    <TableauDeBord
      classe={p.classe}
      structure={coque.structure}
      nomComplet={p.utilisateur.nomComplet}
      role={p.utilisateur.role}
      compteurs={coque.compteurs}
      totaux={coque.totaux}
      surOuvrirVue={coque.ouvrirVue}
      surChargerExemples={coque.chargerExemples}
      surOuvrirModule={coque.ouvrirModule}
      surOuvrirAide={coque.ouvrirAide}
      collaborateur={p.secondaire ? { enLigne: p.partage.actif } : undefined}
      avis={p.secondaire ? undefined : <AvisSauvegardeAuto />}
    />
  );
}

export const VUES_COQUE: readonly DefinitionVue[] = [
  definirVue({
    id: VUE_ACCUEIL,
    titreDefaut: 'Tableau de bord',
    barreContextuelle: false,
    barreBas: true,
    boutonAccueil: false,
    surSecondaire: true,
    menus: {
      icone: 'accueil',
      ordre: 0,
      barreLaterale: { section: 'navigation', libelle: 'Accueil' },
      tiroir: { section: 'navigation', libelle: 'Tableau de bord' },
      plus: { section: 'outils', libelle: 'Tableau de bord' },
    },
    composant: VueTableauDeBord,
  }),
];
