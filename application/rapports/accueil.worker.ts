// The dashboard's report figures off the page's thread.
import { servirDemandes } from '../client-travailleur';
import { traiterTotauxAccueil } from './accueil-hors-page';

servirDemandes(traiterTotauxAccueil);
